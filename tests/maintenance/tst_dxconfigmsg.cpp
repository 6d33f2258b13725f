// The reboot countdown: its top field, the numbers it counts, that nothing but its own count
// closes it, and that it hands control back.
#include "forms/control_text.h"
#include "maintenance/dxconfigmsg.h"
#include "support/dialog_driver.h"

namespace {

QString Top(DXCONFIGMSG* countdown) {
    return Control_Text(countdown->Control(QStringLiteral("txtMessage")));
}

} // namespace

class Tst_DXCONFIGMSG : public QObject {
    Q_OBJECT

private slots:
    // Calls the timer's handler directly instead of waiting for it: 14 calls show 14 down to 1,
    // and the 15th closes the window.
    void counts_14_down_to_1_and_closes_itself() {
        // The top field opens with this program-wide text, so it is emptied for the check that the
        // first top is blank.
        ConfigMsg_Text.clear();
        QStringList lines;
        QStringList tops;
        bool shown_after_close = false;
        bool open_after_last = true;
        QPointer<DXCONFIGMSG> window;
        VERIFY_DIALOG(Drive_Dialog<DXCONFIGMSG>(
            [] { QCOMPARE(DXCONFIGMSG_Show(nullptr, 1, 0), 0); },
            [&](DXCONFIGMSG* countdown) {
                window = countdown;
                tops.append(Top(countdown));
                QCOMPARE(countdown->windowTitle(), QStringLiteral("KORVEL Konfiguration"));
                // The window must ignore this. The result is kept and checked after the dialog has
                // ended.
                countdown->close(); // Alt+F4 and the like
                shown_after_close = countdown->isVisible();
                for (int tick = 0; tick < 14; ++tick) {
                    countdown->DXCONFIGMSG_TIMER1_WM_TIMER();
                    // Read after the handler has run: tick 0 gives "... 14" and tick 13 gives "...
                    // 1".
                    lines.append(Control_Text(countdown->Control(QStringLiteral("lblCountdown"))));
                    tops.append(Top(countdown));
                }
                // The count stands at 1 here, so this call ends the dialog instead of showing a 0.
                countdown->DXCONFIGMSG_TIMER1_WM_TIMER();
                open_after_last = countdown->isVisible();
            }));
        QVERIFY(shown_after_close);
        QVERIFY(!open_after_last);
        // The first entry was taken before any tick and the last after the 14th, so the top field
        // changes from the caller's text to the reboot notice during the count.
        QCOMPARE(tops.first(), QString());
        QCOMPARE(tops.last(), QStringLiteral("Rebooting KORVEL ..."));
        QStringList expected;
        for (int n = 14; n >= 1; --n)
            expected.append(QStringLiteral("Please wait!  ... %1").arg(n));
        QCOMPARE(lines, expected);
    }

    // Its own timer ends it, once a second, without any help.
    void the_timer_ends_it() {
        ConfigMsg_Text = QStringLiteral("Stick geschrieben");
        QString top;
        VERIFY_DIALOG(Drive_Dialog<DXCONFIGMSG>([] { DXCONFIGMSG_Show(nullptr, 1, 0); },
                                                [&](DXCONFIGMSG* countdown) {
                                                    // Read at once, before the count can replace the
                                                    // text with the reboot notice.
                                                    top = Top(countdown);
                                                    // Keeps events running so that the window's own
                                                    // timer can fire. Fifteen ticks of one second take
                                                    // about 15 s, which leaves some 5 s to spare within
                                                    // the 20 s limit.
                                                    QTRY_VERIFY_WITH_TIMEOUT(
                                                        !countdown->isVisible(), 20000);
                                                },
                                                {}, 5000));
        QCOMPARE(top, QStringLiteral("Stick geschrieben"));
        ConfigMsg_Text.clear();
    }
};

QTEST_MAIN(Tst_DXCONFIGMSG)
#include "tst_dxconfigmsg.moc"
