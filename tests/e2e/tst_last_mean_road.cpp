// The road of the newest mean value: the menu item "Letzter Mittelwert", the fetch half a second
// after the window shows, and the text of the simulated logger's last record.
#include "mean_value_fixture.h"
#include "support/service_hooks.h"

#include <QPlainTextEdit>
#include <QPushButton>

namespace {

constexpr int Letzter_Mittelwert = 6005;
constexpr qint32 Fifteen_Minutes = 6; // row of the interval table
constexpr int Fetch_Wait_Ms = 10000;

QString Shown(Form* form) {
    return form->Control<QPlainTextEdit>("txtMittelwert")->toPlainText();
}

} // namespace

class Tst_Last_Mean_Road : public QObject {
    Q_OBJECT

private slots:
    // The last record in memory, at 10:07:30 on a 15-minute interval; its values beyond the
    // station's columns are shown under an empty label.
    void the_last_record() {
        Program_With_Logger program({"--mean-period", "2024-03-05T00:00 3", "--mean-record",
                                     "2024-03-05T10:07:30 65 12.25 11 13.5 20 19 21 1013.2504 "
                                     "1000 99999912 5"});
        QVERIFY(program.ok());
        QVERIFY(Configure(program, Fifteen_Minutes));
        QString text;
        bool closed = false;
        VERIFY_DIALOG(program.Choose(Letzter_Mittelwert, [&](Form* form) {
            QCOMPARE(form->windowTitle(), QStringLiteral("Letzter Mittelwert"));
            QTRY_VERIFY_WITH_TIMEOUT(!Shown(form).isEmpty(), Fetch_Wait_Ms);
            text = Shown(form);
            form->Control<QPushButton>("cmdClose")->click();
            closed = !Form_Exists(form);
        }));
        QCOMPARE(text, QStringLiteral("Datum:                05.03.2024\n"
                                      "Zeit:                   10:15:30\n"
                                      "Temp                        12.2\n"
                                      "Temp Min.                   11.0\n"
                                      "Temp Max.                   13.5\n"
                                      "Feuchte \"rel\"                 20\n"
                                      "Feuchte \"rel\" Min.            19\n"
                                      "Feuchte \"rel\" Max.            21\n"
                                      "Druck;hPa,abs            1013.25\n"
                                      "Barometer Min.           1000.00\n"
                                      "Barometer Max.            Config\n"
                                      "                               5\n"
                                      "KORVEL Status :       POWER_ON     CONFIG     \n"));
        QVERIFY(closed);
        QCOMPARE(program.Codes(), QList<int>({24, 22, 16}));
        QVERIFY(Flags_Cleared());
    }

    // A logger that gives no valid record: the failure box, an empty text, the window open.
    void no_valid_record_data() {
        QTest::addColumn<QString>("control");
        QTest::newRow("refused") << QStringLiteral("refuse 16");
        QTest::newRow("an empty reply") << QStringLiteral("code-reply 16");
        QTest::newRow("no further data") << QStringLiteral("mean-period 2024-03-05T00:00 0");
    }
    void no_valid_record() {
        QFETCH(QString, control);
        Program_With_Logger program;
        QVERIFY(program.ok());
        QVERIFY(Configure(program));
        QVERIFY(program.Control(control));
        program.start.boxes.expect();
        bool open = false;
        VERIFY_DIALOG(program.Choose(Letzter_Mittelwert, [&](Form* form) {
            QTRY_COMPARE_WITH_TIMEOUT(program.start.boxes.boxes.size(), 1, Fetch_Wait_Ms);
            open = Form_Exists(form);
            QCOMPARE(Shown(form), QString());
        }));
        QVERIFY(open);
        const Msg_Box_Request& box = program.start.boxes.boxes.front();
        QCOMPARE(box.text, QStringLiteral("Der Abruf des letzten Mittelwertes schlug fehl!\r\n"));
        QCOMPARE(box.caption, Msg_Caption);
        QCOMPARE(box.icon, Msg_Icon::Error);
        QVERIFY(Flags_Cleared());
    }
};

QTEST_MAIN(Tst_Last_Mean_Road)
#include "tst_last_mean_road.moc"
