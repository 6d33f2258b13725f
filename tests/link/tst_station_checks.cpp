// The checks before a job against the logger simulator over TCP: the critical error, the firmware
// designation, and Do_Get_Station from the open link to the work procedure and back.
#include "link/block_commands.h"
#include "link/clock_commands.h"
#include "link/link_record.h"
#include "link/station_checks.h"
#include "link/station_jobs.h"
#include "platform/dates.h"
#include "platform/program_state.h"
#include "platform/tcp_connections.h"
#include "platform/value_format.h"
#include "records/cfg_conventions.h"
#include "records/modem_record.h"
#include "records/station_block.h"
#include "records/station_record.h"
#include "support/service_hooks.h"
#include "tables/init_global_array.h"
#include "tst_station_fixture.h"

#include <QtTest>

namespace {

// Stands for a mode without a work procedure: Do_Get_Station still sends requests 24 and 22, then
// ends with no work and no box.
constexpr qint32 No_Work_Mode = 3;

const QString No_Korvel = QStringLiteral("Dieser Logger ist kein KORVEL II!\r\n");

// The simulator's station as configured at the start.
double Sim_Configured() {
    // Date serials count days, so offsets in seconds are multiplied by One_Second before they are
    // applied to this value.
    return Date_Serial(2024, 1, 1);
}

// Current_Station names the simulated logger; tests change what they look at.
void Choose_Sim_Station(quint16 port) {
    // Current_Station is global and outlives a test, so it is reset before the fields are filled.
    // Tests must call this first and change single fields afterwards, or their changes are lost.
    Init_Station(Current_Station);
    Put_Text(Current_Station.Stationsname, QStringLiteral("LOGGER-SIM"));
    Current_Station.Stationsnummer = Sim_Address;
    Current_Station.SNAP_Adresse = Sim_Address;
    // Port 0 goes with a TCP link, which is reached through the host and SNAP port below.
    Current_Station.PC_Port = 0;
    Put_Text(Current_Station.PC_Host, QStringLiteral("127.0.0.1"));
    Current_Station.PC_SNAP_Port = port;
    Current_Station.Max_Fehler = 1;
    Current_Station.Letzte_Konfiguration = Sim_Configured();
    Init_Modem(Current_Modem);
}

// What a work procedure saw; like the real ones it leaves the link and the flags to its caller.
struct Work_Probe {
    int runs = 0;
    // Starts at a value that Link_Busy does not take in these tests, so a probe that never ran
    // cannot pass for one that saw 0 or 1.
    qint32 busy = -1;
    qint32 clock_read = 0;
    qint32 handle = 0;

    explicit Work_Probe(qint32 mode) {
        // The registered procedure holds this probe's address. The probe must therefore stay in
        // place while registered, which is why copying is deleted and the destructor takes the
        // registration back.
        Register_Station_Work(mode, [this](KVKommunikationsStruktur& link) {
            ++runs;
            busy = Link_Busy;
            handle = link.Handle;
            double clock = 0;
            clock_read = DX_GetClock(link, clock);
        });
    }
    ~Work_Probe() {
        // Clears five modes, not just the probe's own. When two probes live in one test, the first
        // to be destroyed also unregisters the other, so the job must have run before either goes.
        for (const qint32 mode : {Mode_MomentanWert, Mode_MittelWert, Mode_LastMittelWert,
                                  Mode_RohWert, Mode_ONOFFWert})
            Register_Station_Work(mode, {});
    }
    Work_Probe(const Work_Probe&) = delete;
    Work_Probe& operator=(const Work_Probe&) = delete;
};

// The logger's station block with another name or configuration time.
bool Reconfigure_Sim(Station_Sim& line, const QByteArray& name, double configured) {
    // Read, change, write back: the block comes from the logger first, so fields not touched here
    // keep the logger's values.
    Station_Block block{};
    if (DX_Get_Station(line.link, block) != 1)
        return false;
    // A null name keeps the logger's own, while an empty one that is not null would be written.
    // Trim::None keeps outer blanks, which the rows with blanks around the name depend on.
    if (!name.isNull())
        Text_To_Logger(block.Stationsname, sizeof block.Stationsname, name, Trim::None);
    block.Konfigurationszeit = Date_To_Unix(configured);
    Close_Block(block);
    return DX_Set_Station(line.link, block) == 1;
}

} // namespace

// Runs the checks that precede a job against a simulated logger and observes them from outside:
// Msg_Box_Hook holds the boxes, Work_Probe tells whether and how the work ran, and the simulator
// lists the request codes it received. A test first prepares the logger and Current_Station, then
// registers probes and hooks, and only then calls Do_Get_Station. Link_Busy and Abort_Flag are
// globals that the job must leave to its caller, so several tests set them beforehand and compare
// them afterwards.
class Tst_Station_Checks : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // The expected box texts are German, so the language is chosen before the tables are
        // initialised.
        Current_Language = QStringLiteral("DEUTSCH");
        Init_Global_Array();
        Init_Unix_Epoch();
    }
    // Qt Test calls this after each data row, also when a failed check has left the test early, so
    // flags set by one row do not reach the next.
    void cleanup() {
        Abort_Flag = 0;
        Link_Busy = 0;
    }

    void logger_types_data() {
        QTest::addColumn<QByteArray>("designation");
        // Here 1 means refused and 0 accepted, the reverse of the critical error check, where 1
        // lets the job go on.
        QTest::addColumn<int>("result");
        QTest::newRow("V1.9 between blanks") << QByteArray("  KORVEL V1.9  ") << 0;
        QTest::newRow("V1.23") << QByteArray("KORVEL V1.23") << 0;
        QTest::newRow("V2.00") << QByteArray("KORVEL V2.00") << 1;
        // Compared as text, "12.0" would sort before "2.00" and be accepted. Read as the number 12
        // it is refused like 2.00.
        QTest::newRow("V12.0 reads as 12") << QByteArray("KORVEL V12.0") << 1;
        QTest::newRow("the product name alone reads as 0") << QByteArray("KORVEL") << 0;
        QTest::newRow("empty") << QByteArray() << 1;
        QTest::newRow("blanks only") << QByteArray("   ") << 1;
        QTest::newRow("other case") << QByteArray("Korvel V1.0") << 1;
        QTest::newRow("another logger") << QByteArray("DATALOG V1.0") << 1;
    }
    void logger_types() {
        QFETCH(QByteArray, designation);
        QFETCH(int, result);
        Msg_Box_Hook boxes;
        // The result doubles as the number of boxes: a refused designation gives 1 and one box, an
        // accepted one 0 and none.
        boxes.expect(result);
        QCOMPARE(Check_Logger_Type(nullptr, designation), result);
        QCOMPARE(boxes.boxes.size(), result);
        if (result == 1) {
            QCOMPARE(boxes.boxes[0].text, No_Korvel);
            QCOMPARE(boxes.boxes[0].caption, Msg_Caption);
            QCOMPARE(boxes.boxes[0].icon, Msg_Icon::Error);
            QCOMPARE(boxes.boxes[0].buttons, Msg_Buttons::Ok);
        }
    }

    void the_critical_error_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("code"); // whose text the box shows
        // 255 is the logger's answer for no error. No box comes in this row, so its code column is
        // not compared.
        QTest::newRow("none") << "critical-error 255" << 1 << 255;
        QTest::newRow("error 3") << "critical-error 3" << 0 << 3;
        // Request 24 asks for the critical error. When it is refused, the check fails as for a
        // real error and the box shows the text for code 0.
        QTest::newRow("refused: no answer") << "refuse 24" << 0 << 0;
    }
    void the_critical_error() {
        QFETCH(QString, control);
        QFETCH(int, result);
        QFETCH(int, code);
        Station_Sim line;
        QVERIFY2(line.ok(), qPrintable(line.error()));
        QVERIFY(line.control(control));
        Msg_Box_Hook boxes;
        // One box exactly when the check fails: "critical-error 3" gives result 0, so 1 - 0 = 1
        // box, while 255 gives result 1 and none.
        boxes.expect(1 - result);
        QCOMPARE(DX_Check_KORVEL_MsgBox(line.link, nullptr), result);
        QCOMPARE(boxes.boxes.size(), 1 - result);
        if (result == 0) {
            QCOMPARE(boxes.boxes[0].text, Critical_Error_Text(code) + "\r\n");
            QCOMPARE(boxes.boxes[0].icon, Msg_Icon::Error);
        }
    }

    void is_it_the_chosen_station_data() {
        QTest::addColumn<QByteArray>("logger_name"); // null: as the simulator starts
        QTest::addColumn<QString>("record_name");
        QTest::addColumn<int>("record_number");
        QTest::addColumn<double>("logger_later"); // seconds the logger was configured after
        QTest::addColumn<bool>("same");

        const QByteArray as_started;
        QTest::newRow("same") << as_started << "LOGGER-SIM" << 7 << 0.0 << true;
        QTest::newRow("blanks around the logger's name")
            << QByteArray("  LOGGER-SIM  ") << "LOGGER-SIM" << 7 << 0.0 << true;
        QTest::newRow("blanks around the record's name")
            << as_started << "  LOGGER-SIM" << 7 << 0.0 << true;
        QTest::newRow("other case") << as_started << "Logger-Sim" << 7 << 0.0 << false;
        QTest::newRow("other number") << as_started << "LOGGER-SIM" << 8 << 0.0 << false;
        // With the next two rows this fixes the time rule: a logger configured 0.5 s after the
        // record still matches, 1 s after does not, and an earlier time is accepted even by a
        // whole day.
        QTest::newRow("configured 0.5 s later") << as_started << "LOGGER-SIM" << 7 << 0.5 << true;
        QTest::newRow("configured 1 s later") << as_started << "LOGGER-SIM" << 7 << 1.0 << false;
        QTest::newRow("configured a day before")
            << as_started << "LOGGER-SIM" << 7 << -86400.0 << true;
    }
    void is_it_the_chosen_station() {
        QFETCH(QByteArray, logger_name);
        QFETCH(QString, record_name);
        QFETCH(int, record_number);
        QFETCH(double, logger_later);
        QFETCH(bool, same);

        Station_Sim line;
        QVERIFY2(line.ok(), qPrintable(line.error()));
        if (!logger_name.isNull())
            QVERIFY(Reconfigure_Sim(line, logger_name, Sim_Configured()));
        Choose_Sim_Station(line.sim.port());
        Put_Text(Current_Station.Stationsname, record_name);
        // SNAP_Adresse keeps the simulator's address. With number 8 the logger still answers, so
        // the job ends at the comparison and not for want of a reply.
        Current_Station.Stationsnummer = record_number;
        // The record's time is moved instead of the logger's. For 1.0 the record lies one second
        // before 1 January 2024, so the logger is later; for -86400 it lies on 2 January, so the
        // logger is a day earlier.
        Current_Station.Letzte_Konfiguration = Sim_Configured() - logger_later * One_Second;

        Work_Probe work(Mode_MomentanWert);
        Msg_Box_Hook boxes;
        boxes.expect(same ? 0 : 1);
        Link_Busy = 1; // as the caller's guard holds the job
        Do_Get_Station(nullptr, Mode_MomentanWert);
        QCOMPARE(work.runs, same ? 1 : 0);
        QCOMPARE(boxes.boxes.size(), same ? 0 : 1);
        QCOMPARE(Link_Busy, 1); // the guard's to give back
        QCOMPARE(Abort_Flag, 0);
        if (same) {
            // The work had the open link and the job to itself.
            QCOMPARE(work.busy, 1);
            // The probe's own clock request succeeded, so the link was open and answering while
            // the work ran.
            QCOMPARE(work.clock_read, 1);
        } else {
            // Only the start is compared, since the rest names the logger and its time; the next
            // test checks the full text.
            QVERIFY(boxes.boxes[0].text.startsWith(
                "Die angeschlossene Station ist nicht mit der aktuell angewählten Station"));
        }
    }

    void the_mismatch_names_the_connected_logger() {
        Station_Sim line;
        QVERIFY2(line.ok(), qPrintable(line.error()));
        const double configured = Date_Serial_Time(2024, 3, 5, 14, 7, 9);
        QVERIFY(Reconfigure_Sim(line, " Mast Nord ", configured));
        Choose_Sim_Station(line.sim.port());
        // Number and time now agree with the logger, which leaves the name as the only reason for
        // the mismatch.
        Current_Station.Letzte_Konfiguration = configured;

        Work_Probe work(Mode_MittelWert);
        Msg_Box_Hook boxes;
        boxes.expect();
        Do_Get_Station(nullptr, Mode_MittelWert);
        QCOMPARE(work.runs, 0);
        QCOMPARE(boxes.boxes.size(), 1);
        // The logger's name was stored as " Mast Nord " and must appear without its outer blanks.
        // The date and time are parted by four blanks.
        QCOMPARE(boxes.boxes[0].text,
                 QStringLiteral(
                     "Die angeschlossene Station ist nicht mit der aktuell angewählten Station "
                     "identisch!\r\nBitte überprüfen Sie die Einstellungen!\r\n\r\n"
                     "Die angeschlossene Station hat den Namen:\r\nMast Nord\r\n\r\n"
                     "Sie wurde zuletzt konfiguriert am:\r\n05.03.2024    14:07:09\r\n\r\n"));
        QCOMPARE(boxes.boxes[0].caption, Msg_Caption);
        QCOMPARE(boxes.boxes[0].icon, Msg_Icon::Error);
        QCOMPARE(boxes.boxes[0].buttons, Msg_Buttons::Ok);
    }

    void the_job_ends_early_data() {
        QTest::addColumn<QStringList>("controls");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("box"); // empty: none
        // Request codes in the order the simulator receives them: 24 asks for the critical error,
        // 22 for the station's status.
        QTest::addColumn<QList<int>>("codes");
        QTest::addColumn<int>("stop_at"); // the dispatch of messages in which Close comes; 0 none

        QTest::newRow("critical error 3") << QStringList{"critical-error 3"} << Mode_MomentanWert
                                          << Critical_Error_Text(3) + "\r\n"
                                          << QList<int>{24} << 0;
        QTest::newRow("mode 3: checks only")
            << QStringList{} << No_Work_Mode << QString() << QList<int>{24, 22} << 0;
        // The critical error is answered at once, the status not at all.
        QTest::newRow("no status") << QStringList{"slow-ms 0", "fault slow:1", "fault no-reply:2"}
                                   << Mode_RohWert << "Die Station antwortet nicht!\r\n"
                                   << QList<int>{24, 22, 22} << 0;
        // 22 stands twice because a failed status request is made once more before the box comes;
        // the critical error is asked once.
        QTest::newRow("status refused")
            << QStringList{"refuse 22"} << Mode_MomentanWert << "Die Station antwortet nicht!\r\n"
            << QList<int>{24, 22, 22} << 0;
        // A stopped request is not sent, and tells nothing about the logger.
        QTest::newRow("closed before the critical error")
            << QStringList{} << Mode_MomentanWert << QString() << QList<int>{} << 1;
        QTest::newRow("closed before the status")
            << QStringList{} << Mode_MomentanWert << QString() << QList<int>{24} << 2;
    }
    void the_job_ends_early() {
        QFETCH(QStringList, controls);
        QFETCH(int, mode);
        QFETCH(QString, box);
        QFETCH(QList<int>, codes);
        QFETCH(int, stop_at);

        Station_Sim line;
        QVERIFY2(line.ok(), qPrintable(line.error()));
        for (const QString& control : controls)
            QVERIFY(line.control(control));
        Choose_Sim_Station(line.sim.port());
        // Both modes with work in the rows get a probe, so a job that wrongly went on would be
        // counted.
        Work_Probe work(Mode_MomentanWert);
        Work_Probe rohwert(Mode_RohWert);
        Msg_Box_Hook boxes;
        boxes.expect(box.isEmpty() ? 0 : 1);
        {
            Stepping_Clock stepping(Sim_Clock_Step);
            int dispatches = 0;
            // The count is 1 at the first dispatch, so a stop_at of 0 never matches. The hook ends
            // with this block and cannot stop the clock request below.
            const Scoped_Service pump(Pump_Service(), [&dispatches, stop_at] {
                if (++dispatches == stop_at)
                    Abort_Flag = 1;
            });
            Do_Get_Station(nullptr, mode);
        }
        QCOMPARE(work.runs + rohwert.runs, 0);
        QCOMPARE(boxes.boxes.size(), box.isEmpty() ? 0 : 1);
        if (!box.isEmpty())
            QCOMPARE(boxes.boxes[0].text, box);
        // The flags are the caller's guard's: the stop stays standing until it gives them back.
        QCOMPARE(Link_Busy, 0);
        QCOMPARE(Abort_Flag, stop_at != 0 ? 1 : 0);

        // Nothing after the checks: the next request on a link of its own is the clock's.
        Abort_Flag = 0;
        double clock = 0;
        QCOMPARE(DX_GetClock(line.link, clock), 1);
        // The clock request marks the end of the list. For mode 3 the simulator must show 24, 22,
        // 14; anything the job sent after its checks would stand before the 14.
        codes.append(14);
        QCOMPARE(line.codes(codes.size()), codes);
    }

    void the_work_gets_a_link_that_is_closed_after() {
        Station_Sim line;
        QVERIFY2(line.ok(), qPrintable(line.error()));
        Choose_Sim_Station(line.sim.port());
        // A work procedure that leaves the link open, as the last-mean-value window does.
        qint32 handle = 0;
        Register_Station_Work(Mode_LastMittelWert,
                              [&handle](KVKommunikationsStruktur& link) { handle = link.Handle; });
        Do_Get_Station(nullptr, Mode_LastMittelWert);
        // Unregistered before the first check, because a failing QVERIFY returns at once and would
        // leave a procedure that refers to the local handle.
        Register_Station_Work(Mode_LastMittelWert, {});
        // Still 0 if the work never ran, in which case the failed send below would prove nothing.
        QVERIFY(handle != 0);
        Link_Error error;
        QVERIFY(!Tcp_Send(handle, QByteArray("x"), error));
    }

    void a_port_that_does_not_open_closes_the_window() {
        quint16 port = 0;
        {
            // Port 0 lets the system pick a free port. The simulator ends with this block, which
            // leaves a port number that was just in use but has no listener.
            Logger_Sim_Process gone(QStringList{"--tcp", "0"});
            QVERIFY2(gone.ok(), qPrintable(gone.error()));
            port = gone.port();
        }
        Choose_Sim_Station(port); // nobody listens there any more

        QList<qint32> closed;
        const Scoped_Service close(Close_Window_Service(),
                                   [&closed](QWidget*, qint32 value) { closed.append(value); });
        Work_Probe work(Mode_MomentanWert);
        Msg_Box_Hook boxes;
        boxes.expect();
        // Both flags are set before the job, so a failed open that reset either of them would show
        // in the comparisons at the end.
        Link_Busy = 1;
        Abort_Flag = 1;
        Do_Get_Station(nullptr, Mode_MomentanWert);
        QCOMPARE(work.runs, 0);
        QCOMPARE(boxes.boxes.size(), 1);
        QVERIFY(boxes.boxes[0].text.startsWith("Die angwählte Schnittstelle"));
        // The window is asked to close exactly once, with the value 0.
        QCOMPARE(closed, QList<qint32>{0});
        // The flags are the caller's.
        QCOMPARE(Link_Busy, 1);
        QCOMPARE(Abort_Flag, 1);
    }
};

// Runs without a GUI application: the windows passed are null, and the hooks take the place of
// real boxes.
QTEST_GUILESS_MAIN(Tst_Station_Checks)
#include "tst_station_checks.moc"
