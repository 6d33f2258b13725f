// Cancel pressed after a command went out to the simulated logger, while its reply is still
// awaited: the command may have been carried out, so the dialog tells its failure box and then
// closes, as after any failed command; never a quiet close.
#include "forms/form.h"
#include "logger-sim/sim_process.h"
#include "maintenance/dxclearcf.h"
#include "maintenance/dxreset.h"
#include "maintenance/dxrestart.h"
#include "maintenance/dxterminate.h"
#include "maintenance_fixture.h"
#include "support/dialog_driver.h"
#include "support/service_hooks.h"
#include "tables/init_global_array.h"

#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace {

using Show_Operation = qint32 (*)(QWidget*, qint32, qint32);

// Long enough that only the Cancel can end the wait: a reply would tell a success instead.
constexpr int Reply_Delay_Ms = 30000;
// The time-out field holds seconds less one, so 59 means a wait of 60 s, twice the 30 s by which
// the reply is delayed. The time-out therefore can't end the wait before the Cancel does.
constexpr qint32 Reply_Wait_S = 59;

// Takes the text behind " data " in each line, decodes it as hex and compares its first byte with
// the code: 204 matches a line whose data begins with "cc". A line without that marker decodes to
// nothing and is passed over.
bool Received_Code(const QStringList& lines, int code) {
    for (const QString& line : lines) {
        const QByteArray data =
            QByteArray::fromHex(line.section(QStringLiteral(" data "), 1).toLatin1());
        // The cast matters for codes above 127: where char is signed, the byte ff would read as -1
        // and never equal 255. The test for empty data has to come first, as front() needs at
        // least one byte.
        if (!data.isEmpty() && static_cast<quint8>(data.front()) == code)
            return true;
    }
    return false;
}

} // namespace

class Tst_Command_Cancelled : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        Current_Language = QStringLiteral("DEUTSCH");
        Init_Global_Array();
    }
    // Runs after each data row, a failed one too, so a job that left a flag set can't disturb the
    // next row.
    void cleanup() {
        Link_Busy = 0;
        Abort_Flag = 0;
        Busy_Cursor_Flag = 0;
    }

    // "code" is the first data byte of the command the dialog sends, by which the test sees that
    // it arrived; "asks" tells whether the dialog puts a question before it sends.
    void failure_told_then_closed_data() {
        QTest::addColumn<Show_Operation>("show");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("cancel");
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("asks");
        QTest::addColumn<QString>("failure");

        QTest::newRow("factory reset")
            << &DXRESET_Show << "cmdReset"
            << "cmdCancel" << 255 << true
            << "KORVEL konnte nicht auf die Werkseinstellungen zurückgesetzt werden!\r\n";
        QTest::newRow("clear memory") << &DXCLEARCF_Show << "cmdClear_CF"
                                      << "cmdCancel" << 204 << true
                                      << "Der KORVEL Speicher konnte nicht gelöscht werden!\r\n";
        QTest::newRow("reboot") << &DXRESTART_Show << "cmdReboot"
                                << "cmdCancel" << 0 << false
                                << "Der Neustart von KORVEL schlug fehl!\r\n";
        QTest::newRow("terminate")
            << &DXTERMINATE_Show << "cmdReset"
            << "cmdCancel" << 28 << true
            << "Die Ausführung der KORVEL Firmware konnte nicht beendet werden!\r\n";
    }
    void failure_told_then_closed() {
        QFETCH(Show_Operation, show);
        QFETCH(QString, action);
        QFETCH(QString, cancel);
        QFETCH(int, code);
        QFETCH(bool, asks);
        QFETCH(QString, failure);

        // The simulator answers under the same number that Loopback_Station puts into the station
        // record. It is declared before the station, so it outlives the record that points at its
        // port.
        Logger_Sim_Process sim({"--tcp", "0", "--address", QString::number(Sim_Station)});
        QVERIFY2(sim.ok(), qPrintable(sim.error()));
        QCOMPARE(sim.control(QStringLiteral("slow-ms %1").arg(Reply_Delay_Ms)), "ok");
        QCOMPARE(sim.control(QStringLiteral("fault-at %1 slow").arg(code)), "ok");
        // With 0 retries the command gets a single try, so the failure follows from that one
        // cancelled wait.
        const Workplace_Station station(Loopback_Station(sim.port(), 0, Reply_Wait_S));

        Msg_Box_Hook boxes;
        // The boxes are expected in the order they come: first the question, answered with Yes so
        // that the command goes out, then the outcome. Reboot asks nothing and has the outcome
        // only.
        if (asks)
            boxes.expect(Msg_Result::Yes);
        boxes.expect(); // the outcome
        bool cancelled = false;
        bool closed = false;
        VERIFY_DIALOG(Drive_Dialog(
            [&] { show(nullptr, 1, 0); },
            [&](Form* window) {
                // Cancel as soon as the logger has the command, while the job waits for its reply.
                QTimer watch;
                // The click on the action button returns only when the job is over, so Cancel has
                // to be pressed from a timer that fires while the job waits.
                QObject::connect(&watch, &QTimer::timeout, [&] {
                    if (cancelled || !Received_Code(sim.received(), code))
                        return;
                    // Set before the click, so that a timer tick arriving while the click is
                    // handled doesn't press Cancel a second time.
                    cancelled = true;
                    QTest::mouseClick(window->Control<QPushButton>(cancel), Qt::LeftButton);
                });
                // Has to start before the action is clicked; afterwards there would be no wait
                // left to cancel.
                watch.start(20);
                QTest::mouseClick(window->Control<QPushButton>(action), Qt::LeftButton);
                // The dialog may be gone by now, so the pointer is only looked up here and not
                // used to reach the window.
                closed = !Form_Exists(window);
            }));
        // Without this check, a failure box that came before the command reached the logger could
        // pass for the cancelled case.
        QVERIFY(cancelled);
        QVERIFY(closed);
        QCOMPARE(boxes.boxes.size(), asks ? 2 : 1);
        const Msg_Box_Request& told = boxes.boxes.back();
        QCOMPARE(told.text, failure);
        QCOMPARE(told.icon, Msg_Icon::Error);
        QCOMPARE(told.caption, Msg_Caption);
        QVERIFY(Flags_Cleared());
    }
};

QTEST_MAIN(Tst_Command_Cancelled)
#include "tst_command_cancelled.moc"
