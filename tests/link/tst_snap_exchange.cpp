// Requests and replies through the packet layer against the logger simulator, over loopback TCP
// and over a pseudo-terminal, with the simulator's faults.
#include "link/link_codes.h"
#include "link/link_open.h"
#include "link/snap_codec.h"
#include "link/snap_packets.h"
#include "link_fixtures.h"
#include "logger-sim/sim_process.h"
#include "platform/comport/comport.h"
#include "support/debug_capture.h"
#include "support/pty_pair.h"

#include <QDeadlineTimer>
#include <QThread>
#include <QtTest>
#include <optional>

namespace {

constexpr int Pty_Port = 201;
constexpr quint16 Station_Address = 7;
// Prescribed waits run this much faster under a Fast_Clock.
constexpr int Clock_Factor = 50;
// Where the logger's bytes must come before the read's own wait ends: 1.5 s of the 3, room for a
// loaded machine.
constexpr int Bytes_First_Factor = 2;

const QByteArray Get_Clock("\x0E");
const QByteArray Get_Identity("\x02");

QByteArray Set_Identity(char fill) {
    return QByteArray(1, '\x01') + QByteArray(128, fill);
}

// The simulator and an open link to it.
class Sim_Line {
public:
    explicit Sim_Line(bool tcp) {
        if (tcp) {
            sim.emplace(QStringList{"--tcp", "0", "--address", QString::number(Station_Address)});
            link = Tcp_Link(sim->port(), 3);
        } else {
            pty = std::make_unique<Pty_Pair>();
            if (!pty->ok()) {
                problem = pty->error();
                return;
            }
            device.emplace("KORVEL_COM201", pty->a());
            sim.emplace(
                QStringList{"--serial", pty->b(), "--address", QString::number(Station_Address)});
            link = Serial_Link(Pty_Port, 3);
        }
        link.Address = Station_Address;
        if (!sim->ok()) {
            problem = sim->error();
            return;
        }
        const qint32 opened = OpenComPort(link);
        if (opened != link.ComPort)
            problem = QStringLiteral("OpenComPort gave %1").arg(opened);
    }
    ~Sim_Line() {
        if (problem.isEmpty())
            CloseComPort(link);
    }
    Sim_Line(const Sim_Line&) = delete;
    Sim_Line& operator=(const Sim_Line&) = delete;

    bool ok() const { return problem.isEmpty(); }
    QString error() const { return problem; }

    qint32 send(const QByteArray& data, qint32 ack = SNAP_No_Ack) {
        return SNAP_Print(link, data, ack);
    }
    qint32 read(QByteArray& data, qint32& ack) { return SNAP_Read(link, data, ack); }

    // One request that must get its reply: the line works.
    QByteArray exchange(const QByteArray& request) {
        QByteArray data;
        qint32 ack = -1;
        if (send(request) != Link_OK || read(data, ack) != Link_OK)
            return "failed";
        return data;
    }

    KVKommunikationsStruktur link;
    std::unique_ptr<Pty_Pair> pty;
    std::optional<Env_Var> device;
    std::optional<Logger_Sim_Process> sim;

private:
    QString problem;
};

} // namespace

class Tst_Snap_Exchange : public QObject {
    Q_OBJECT

private:
    void transports() {
        QTest::addColumn<bool>("tcp");
        QTest::newRow("tcp") << true;
        QTest::newRow("pty") << false;
    }

private slots:
    void cleanup() { Abort_Flag = 0; }

    void requests_get_their_replies_data() { transports(); }
    void requests_get_their_replies() {
        QFETCH(bool, tcp);
        Sim_Line line(tcp);
        QVERIFY2(line.ok(), qPrintable(line.error()));

        QByteArray data = "old";
        qint32 ack = -1;
        QCOMPARE(line.send(Get_Clock), Link_OK);
        QCOMPARE(line.read(data, ack), Link_OK);
        QCOMPARE(data.size(), 4);
        QCOMPARE(ack, SNAP_No_Ack);

        // Acknowledged: the reply carries ACK 2 and no data.
        QCOMPARE(line.send(Set_Identity('K'), SNAP_Ack_Requested), Link_OK);
        QCOMPARE(line.read(data, ack), Link_OK);
        QCOMPARE(ack, SNAP_Ack);
        QVERIFY(data.isEmpty());
        QCOMPARE(line.exchange(Get_Identity), QByteArray(128, 'K'));

        // Address 0 reaches any logger, whose reply comes from its own address.
        line.link.Address = 0;
        QCOMPARE(line.send(Get_Clock), Link_OK);
        QCOMPARE(SNAP_Read_All_Adr(line.link, data, ack), Link_OK);
        QCOMPARE(data.size(), 4);

        const QStringList received = line.sim->received(4);
        QCOMPARE(received.first(), QStringLiteral("from ffff to 0007 ack 0 data 0e"));
        QCOMPARE(received.last(), QStringLiteral("from ffff to 0000 ack 0 data 0e"));
    }

    void faults_data() {
        QTest::addColumn<bool>("tcp");
        QTest::addColumn<QString>("fault");
        QTest::addColumn<bool>("abort");
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("data_kept"); // else emptied

        // Over TCP a reply that does not come is a failed receive: the data stay as passed, also
        // when bytes that made no frame came first.
        QTest::newRow("tcp no reply") << true << "no-reply" << false << Link_No_Reply << true;
        QTest::newRow("pty no reply") << false << "no-reply" << false << Link_No_Reply << false;
        QTest::newRow("tcp dropped connection") << true << "drop" << false << Link_No_Reply << true;
        for (const bool tcp : {true, false}) {
            const char* t = tcp ? "tcp" : "pty";
            QTest::addRow("%s bad check", t) << tcp << "bad-check" << false << Link_No_Reply << tcp;
            QTest::addRow("%s half a frame", t)
                << tcp << "partial" << false << Link_No_Reply << tcp;
            QTest::addRow("%s other station", t)
                << tcp << "wrong-address" << false << Link_Wrong_Address << false;
            QTest::addRow("%s stopped", t) << tcp << "partial" << true << Link_Aborted << false;
        }
    }

    void faults() {
        QFETCH(bool, tcp);
        QFETCH(QString, fault);
        QFETCH(bool, abort);
        QFETCH(int, code);
        QFETCH(bool, data_kept);

        Sim_Line line(tcp);
        QVERIFY2(line.ok(), qPrintable(line.error()));
        QCOMPARE(line.sim->control("fault " + fault), QStringLiteral("ok"));
        const qint32 first_handle = line.link.Handle;

        Debug_Capture debug;
        QByteArray data = "old";
        qint32 ack = -1;
        {
            // Only the runs into a time-out need the faster clock.
            std::optional<Fast_Clock> fast;
            if (code == Link_No_Reply)
                fast.emplace(tcp && (fault == "bad-check" || fault == "partial")
                                 ? Bytes_First_Factor
                                 : Clock_Factor);
            QCOMPARE(line.send(Get_Clock), Link_OK);
            if (abort)
                Abort_Flag = 1;
            QCOMPARE(line.read(data, ack), code);
            Abort_Flag = 0;
        }
        QCOMPARE(data, data_kept ? QByteArray("old") : QByteArray());

        // Over TCP every time-out is a failed receive, which closes the connection and opens a
        // new one.
        const bool reconnected = tcp && code == Link_No_Reply;
        QCOMPARE(line.link.Handle != first_handle, reconnected);
        QCOMPARE(debug.lines.filter("SNAP_Read  TCP  Fehler: ").size(), reconnected ? 1 : 0);

        // Whatever the fault left on the line, the next request gets its own reply.
        QCOMPARE(line.exchange(Get_Clock).size(), 4);
    }

    void the_read_without_source_test_takes_another_station() {
        Sim_Line line(true);
        QVERIFY2(line.ok(), qPrintable(line.error()));
        QCOMPARE(line.sim->control("fault wrong-address:2"), QStringLiteral("ok"));
        QByteArray data;
        qint32 ack = -1;
        QCOMPARE(line.send(Get_Clock), Link_OK);
        QCOMPARE(SNAP_Read_All_Adr(line.link, data, ack), Link_OK);
        QCOMPARE(data.size(), 4);
        // Address 0 takes a reply from any source.
        line.link.Address = 0;
        QCOMPARE(line.send(Get_Clock), Link_OK);
        QCOMPARE(line.read(data, ack), Link_OK);
    }

    // A reply that comes after its read gave up is dropped before the next request goes out,
    // so it is never taken for the reply to that request.
    void a_late_reply_is_not_taken_for_the_next() {
        Sim_Line line(false);
        QVERIFY2(line.ok(), qPrintable(line.error()));
        QCOMPARE(line.sim->control("slow-ms 1500"), QStringLiteral("ok"));
        QCOMPARE(line.sim->control("fault slow"), QStringLiteral("ok"));

        QByteArray data;
        qint32 ack = -1;
        {
            Fast_Clock fast(Clock_Factor);
            QCOMPARE(line.send(Get_Identity), Link_OK);
            QCOMPARE(line.read(data, ack), Link_No_Reply);
        }
        // The late 128-byte reply arrives meanwhile.
        const QDeadlineTimer patience(20000);
        while (ComStatus(line.link.Handle) <= 0 && !patience.hasExpired())
            QThread::msleep(10);
        QVERIFY(ComStatus(line.link.Handle) > 0);

        QCOMPARE(line.send(Set_Identity('L'), SNAP_Ack_Requested), Link_OK);
        QCOMPARE(line.read(data, ack), Link_OK);
        QCOMPARE(ack, SNAP_Ack);
        QVERIFY(data.isEmpty());
    }

    void a_lost_logger_fails_the_send_over_tcp() {
        Sim_Line line(true);
        QVERIFY2(line.ok(), qPrintable(line.error()));
        QCOMPARE(line.exchange(Get_Clock).size(), 4);
        line.sim.reset(); // the connection and the listener go

        Debug_Capture debug;
        Fast_Clock fast(Clock_Factor);
        QCOMPARE(line.send(Get_Clock), Link_Write_Failed);
        QVERIFY(!debug.lines.filter("SNAP_Print  Fehler: ").isEmpty());
    }
};

QTEST_GUILESS_MAIN(Tst_Snap_Exchange)
#include "tst_snap_exchange.moc"
