// The critical-error dialog of the started program against the simulated logger over loopback
// TCP: it asks by itself once it is up, shows the code's text in its colours, and stays open
// until Abbruch.
#include "e2e_fixture.h"
#include "forms/colour.h"
#include "forms/control_text.h"
#include "link/link_fixtures.h"

#include <QPushButton>

namespace {
constexpr int Critical_Error = 6015;
} // namespace

// Each data row runs shows_the_code once with a fresh program and simulator: the row's control
// lines set the simulator up before the dialog opens, then the label's text and both palette
// colours are compared with the row.
class Tst_Critical_Error_Road : public QObject {
    Q_OBJECT

private slots:
    void shows_the_code_data() {
        QTest::addColumn<QStringList>("controls");
        QTest::addColumn<QString>("text");
        QTest::addColumn<Colour>("text_colour");
        QTest::addColumn<Colour>("background");

        const Colour green = RGB(128, 255, 128);
        const Colour yellow = RGB(255, 255, 0);
        const Colour dark_red = RGB(128, 0, 0);
        // Without any control line the simulator's starting state must look just like an explicit
        // 0: black on green.
        QTest::newRow("none") << QStringList{} << "KORVEL: Es liegt kein kritischer Fehler vor!"
                              << RGB(0, 0, 0) << green;
        QTest::newRow("0 on the wire is none")
            << QStringList{"critical-error 0"} << "KORVEL: Es liegt kein kritischer Fehler vor!"
            << RGB(0, 0, 0) << green;
        QTest::newRow("1") << QStringList{"critical-error 1"}
                           << "KORVEL: Kein Zugriff auf die SD-Card möglich!" << yellow << dark_red;
        // The whole text is compared exactly, so this row also holds the missing colon and the
        // double blank.
        QTest::newRow("15, two blanks")
            << QStringList{"critical-error 15"} << "KORVEL  BUSY !!!" << yellow << dark_red;
        QTest::newRow("9, no name")
            << QStringList{"critical-error 9"} << "KORVEL: ???" << yellow << dark_red;
        QTest::newRow("no answer")
            << QStringList{"fault no-reply:10"} << "KORVEL antwortet nicht!" << yellow << dark_red;
    }
    void shows_the_code() {
        QFETCH(QStringList, controls);
        QFETCH(QString, text);
        QFETCH(Colour, text_colour);
        QFETCH(Colour, background);

        Program_With_Logger program;
        QVERIFY(program.ok());
        for (const QString& line : controls)
            QVERIFY(program.Control(line));
        // Taken before the dialog opens, so that the later check covers the connections made from
        // here on.
        const qint32 last = Last_Connection(program.sim.port());

        const Fast_Clock fast(40); // an unanswered request waits for the TCP time-out
        // A failing check inside the lambda returns from the lambda only and leaves this false, so
        // the test still fails below.
        bool closed = false;
        VERIFY_DIALOG(program.Choose(Critical_Error, [&](Form* dialog) {
            QWidget* line = dialog->Control("lblCritical_Error");
            QTRY_VERIFY(!Control_Text(line).isEmpty());
            QCOMPARE(Control_Text(line), text);
            QCOMPARE(line->palette().color(QPalette::WindowText), To_QColor(text_colour));
            QCOMPARE(line->palette().color(QPalette::Window), To_QColor(background));
            // Qt paints a child widget's Window colour only with this set; the palette alone could
            // match while the background stays unseen.
            QVERIFY(line->autoFillBackground());
            QVERIFY(Form_Exists(dialog));
            QVERIFY(Connections_Closed_Since(last));
            QVERIFY(Flags_Cleared());

            QTest::mouseClick(dialog->Control<QPushButton>("cmdCancel"), Qt::LeftButton);
            // The click may have destroyed the dialog, so neither dialog nor line may be used
            // after it.
            closed = !Form_Exists(dialog);
        }));
        QVERIFY(closed);
        // One entry in every row, the unanswered one included: a repeated request would lengthen
        // the list.
        QCOMPARE(program.Codes(), QList<int>{24});
        QVERIFY(program.start.boxes.boxes.isEmpty());
    }
};

QTEST_MAIN(Tst_Critical_Error_Road)
#include "tst_critical_error_road.moc"
