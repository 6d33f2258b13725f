// The splash window: its ticks, driven directly, its close button and self-closing, its
// disclaimer's language, and the start-up waiting for it before the main window.
#include "tst_start_fixture.h"

#include "shell/frmsplash.h"

#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>

namespace {

// A splash whose timer does not run: the test gives the ticks.
std::unique_ptr<FRMSPLASH> Splash(const QString& language) {
    // The language must be set before the window is made: disclaimer_language() reads the text
    // right after construction, without a tick.
    Current_Language = language;
    auto splash = std::make_unique<FRMSPLASH>(nullptr);
    splash->Kill_Timer(Splash_Timer);
    return splash;
}

// Calls the timer handler directly, so no time passes and no event loop has to run. Each call adds
// 5 to the program-wide Splash_Counter: 19 ticks give 95, 60 ticks give 300.
void Tick(FRMSPLASH& splash, int ticks) {
    for (int i = 0; i < ticks; ++i)
        splash.FRMSPLASH_TIMER1_WM_TIMER();
}

} // namespace

class Tst_Start_Splash : public QObject {
    Q_OBJECT

private slots:
    void ticks() {
        Start_Home start; // App_Info
        const auto splash = Splash(QStringLiteral("DEUTSCH"));
        auto* bar = splash->Control<QProgressBar>("pbFortschritt");
        auto* close = splash->Control<QPushButton>("cmdClose");
        QCOMPARE(Splash_Counter, 0);
        // A QProgressBar that has been reset holds minimum() - 1, so a value below the minimum is
        // the empty bar, which differs from 0 percent.
        QVERIFY(bar->value() < bar->minimum()); // empty

        Tick(*splash, 19);
        QCOMPARE(Splash_Counter, 95);
        QCOMPARE(bar->value(), 95);
        // isHidden() reads the button's own flag; isVisible() would also be false if only the
        // splash around it were not shown.
        QVERIFY(close->isHidden());
        // Enter and Escape reach no command.
        QTest::keyClick(splash.get(), Qt::Key_Escape);
        QTest::keyClick(splash.get(), Qt::Key_Return);
        QVERIFY(Form_Exists(splash.get()));

        Tick(*splash, 1);
        QCOMPARE(bar->value(), 100);
        QVERIFY(!close->isHidden());
        QVERIFY(close->isEnabled());

        // After 20 + 39 ticks the counter is at 295 while the bar stays at its end, 100. The 60th
        // tick reaches 300 and closes the splash.
        Tick(*splash, 39);
        QCOMPARE(Splash_Counter, 295);
        QCOMPARE(bar->value(), 100);
        QVERIFY(Form_Exists(splash.get()));
        Tick(*splash, 1);
        // The unique_ptr still owns the object, so closing may end the form but must not delete
        // it.
        QVERIFY(!Form_Exists(splash.get()));
    }

    void close_button() {
        Start_Home start;
        const auto splash = Splash(QStringLiteral("DEUTSCH"));
        Tick(*splash, 25);
        splash->Control<QPushButton>("cmdClose")->click();
        QVERIFY(!Form_Exists(splash.get()));
        // The click leaves the counter where 25 ticks brought it. As ticks() ran before, 125 also
        // needs a count that began again at 0.
        QCOMPARE(Splash_Counter, 125);
    }

    void disclaimer_language() {
        Start_Home start;
        // Each temporary splash lives to the end of its statement, long enough to copy its text
        // out before the next call changes Current_Language.
        const QString german =
            Splash(QStringLiteral("DEUTSCH"))->Control<QPlainTextEdit>("txtHinweis")->toPlainText();
        const QString english =
            Splash(QStringLiteral("ENGLISH"))->Control<QPlainTextEdit>("txtHinweis")->toPlainText();
        const QString other =
            Splash(QStringLiteral("Deutsch"))->Control<QPlainTextEdit>("txtHinweis")->toPlainText();
        QVERIFY(german.startsWith(QStringLiteral("\n\nKorvel_Zentaro ")));
        QVERIFY(german.endsWith(
            QStringLiteral("Ein Garantieanspruch kann aus solchen Fehlbedienungen nicht "
                           "abgeleitet werden.")));
        QVERIFY(german.contains(App_Info.Company_Name));
        QVERIFY(english.startsWith(QStringLiteral("\n\nKORVEL_Zentaro ")));
        QVERIFY(english.endsWith(
            QStringLiteral("A faulty system configuration does not lead to a warranty claim.")));
        QCOMPARE(other, english); // only the exact "DEUTSCH" is German
    }

    void start_waits_for_splash() {
        Start_Home start;
        // Each default is a value that the checks below reject, so the test fails if the handler
        // did not run.
        struct {
            bool seen = false;
            bool main_hidden = false;
            qint32 lab_mode = 0;
            qint32 station_file = -1;
            bool settings_read = true;
        } during;
        DXSTART* window = nullptr;
        // Start() returns only after the splash has closed. The handler therefore notes the state
        // first and then gives the 60 ticks that let the start go on.
        VERIFY_DIALOG(Drive_Dialog<FRMSPLASH>(
            [&] { window = start.Start(QStringLiteral("LABOR")); },
            [&during](FRMSPLASH* splash) {
                splash->Kill_Timer(Splash_Timer);
                during.seen = true;
                during.main_hidden = Main_Window && !Main_Window->isVisible();
                during.lab_mode = Lab_Mode;
                during.station_file = TDF_Files[TDF_Station_Entry].File_Handle;
                during.settings_read = QFile::exists(QStringLiteral("KORVEL_CSV.CFG"));
                Tick(*splash, 60);
            }));

        // While the splash was up the modes were read, but nothing after it had run yet.
        QVERIFY(during.seen);
        QVERIFY(during.main_hidden);
        QCOMPARE(during.lab_mode, 1);
        QCOMPARE(during.station_file, 0);
        QVERIFY(!during.settings_read);
        QVERIFY(Form_Exists(window));
        QVERIFY(TDF_Files[TDF_Station_Entry].File_Handle > 0);
        QVERIFY(QFile::exists(start.File(QStringLiteral("KORVEL_CSV.CFG"))));
    }
};

QTEST_MAIN(Tst_Start_Splash)
#include "tst_start_splash.moc"
