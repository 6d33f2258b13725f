// The logger simulator as the link meets it: a child process behind loopback TCP or a
// pseudo-terminal, answering SNAP frames and misbehaving on request.
#include "link/snap_codec.h"
#include "logger-sim/sim_line.h"
#include "logger-sim/sim_process.h"
#include "support/pty_pair.h"

#include <QTcpSocket>
#include <QtEndian>
#include <QtTest>
#include <memory>
#include <optional>

namespace {

// Starts the simulator as a process of its own in each test, sends it frames through a Sim_Line
// and compares the bytes that come back with frames built by the same Build_SNAP. The process must
// have started before a line is opened, because the line needs its port. Faults come from the
// command line or from control() and stay queued in the process, so the order of requests decides
// which of them is hit. No state passes from one test or data row to the next.
constexpr quint16 Station = 7;
// The address here and Station must name the same number. Port 0 lets the system choose a free
// port, which sim.port() then tells.
const QStringList Tcp_Station = {"--tcp", "0", "--address", "7"};

const QByteArray Get_Critical_Error("\x18", 1);
// Code 0x0d, then the time with its lowest byte first: 80 43 6d 38 is 0x386D4380, the value of
// Seconds_2000. The two constants must change together.
const QByteArray Set_Clock_2000 = QByteArray::fromHex("0d80436d38"); // 2000-01-01 00:00:00
constexpr quint32 Seconds_2000 = 0x386D4380;

QByteArray Request(quint16 to, qint32 ack, const QByteArray& data) {
    return Build_SNAP(SNAP_PC_Address, to, ack, SNAP_EDM_Sum, data);
}

// The mirror of Request, with the PC as destination. The source is a parameter so that an answer
// from a wrong station can be built too; without data the frame is a bare acknowledgement or
// refusal, as ack says.
QByteArray Reply(quint16 from, qint32 ack, const QByteArray& data = {}) {
    return Build_SNAP(from, SNAP_PC_Address, ack, SNAP_EDM_Sum, data);
}

// The reply to Get_Critical_Error of a logger without one.
const QByteArray No_Error_Reply = Reply(Station, SNAP_No_Ack, QByteArray::fromHex("17ff"));
// The reply to Set_Clock_2000 sent with an acknowledgement requested.
const QByteArray Clock_Ack = Reply(Station, SNAP_Ack);

} // namespace

// Qt Test runs each private slot as a test. A slot ending in _data fills the table for the slot of
// the same name, which then runs once per row.
class Tst_Logger_Sim : public QObject {
    Q_OBJECT
private slots:
    void answers_its_address_only_data() {
        QTest::addColumn<bool>("serial");
        QTest::newRow("tcp") << false;
        QTest::newRow("pseudo-terminal") << true;
    }
    void answers_its_address_only() {
        QFETCH(bool, serial);
        // Declared before sim and line, so it is destroyed after them and the terminal pair stays
        // open as long as either uses it.
        std::optional<Pty_Pair> pty;
        QStringList arguments = Tcp_Station;
        if (serial) {
            pty.emplace();
            QVERIFY2(pty->ok(), qPrintable(pty->error()));
            arguments = QStringList{"--serial", pty->b(), "--address", "7"};
        }
        Logger_Sim_Process sim(arguments);
        QVERIFY2(sim.ok(), qPrintable(sim.error()));
        const std::unique_ptr<Sim_Line> line =
            serial ? Sim_Line::Serial(pty->a()) : Sim_Line::Tcp(sim.port());
        QVERIFY(line);

        // Another station's request goes first: an answer to it would lead. Address 0 is where
        // the PC asks a logger of unknown address; it answers from its own.
        QVERIFY(line->send(Request(Station + 1, SNAP_Ack_Requested, Set_Clock_2000) +
                           Request(Station, SNAP_No_Ack, Get_Critical_Error) +
                           Request(0, SNAP_No_Ack, Get_Critical_Error)));
        // Both frames are equal because the request to address 0 is answered with source 7 as
        // well.
        QCOMPARE(line->receive(2 * No_Error_Reply.size()), No_Error_Reply + No_Error_Reply);
        // The log also holds the request that got no answer: three entries against two replies.
        // Addresses are in hex, so station 8 shows as 0008.
        const QStringList received = sim.received(3);
        QCOMPARE(received.size(), 3);
        QCOMPARE(received.front(), QStringLiteral("from ffff to 0008 ack 1 data ") +
                                       QString::fromLatin1(Set_Clock_2000.toHex()));
    }

    void keeps_its_clock() {
        Logger_Sim_Process sim(Tcp_Station);
        QVERIFY2(sim.ok(), qPrintable(sim.error()));
        const std::unique_ptr<Sim_Line> line = Sim_Line::Tcp(sim.port());
        QVERIFY(line);

        QVERIFY(line->send(Request(Station, SNAP_Ack_Requested, Set_Clock_2000)));
        // The acknowledgement is taken off the line before the clock is asked, so that the next
        // frame is the clock's own reply.
        QCOMPARE(line->receive(Clock_Ack.size()), Clock_Ack);
        const std::optional<Sim_Reply> clock =
            line->ask(Station, SNAP_No_Ack, QByteArray("\x0e", 1));
        QVERIFY(clock);
        QCOMPARE(clock->source, Station);
        QCOMPARE(clock->data.size(), 4);
        // The clock runs on from the time set; the bound only catches a clock that was not set.
        const quint32 seconds = qFromLittleEndian<quint32>(clock->data.constData());
        // The values are unsigned, so the lower bound comes first. A clock 5 seconds ahead gives 5
        // and passes; one 5 seconds behind would wrap to 4294967291 in the subtraction.
        QVERIFY2(seconds >= Seconds_2000 && seconds - Seconds_2000 < 600,
                 qPrintable(QString::number(seconds)));
    }

    void refuses_what_it_cannot_do_data() {
        QTest::addColumn<QByteArray>("request");
        QTest::newRow("unknown code") << QByteArray("\x63", 1);
        // The whole setting is five bytes; four leave the code and three of the four time bytes,
        // so a known command arrives with too short an argument.
        QTest::newRow("clock without its time") << Set_Clock_2000.left(4);
    }
    void refuses_what_it_cannot_do() {
        QFETCH(QByteArray, request);
        Logger_Sim_Process sim(Tcp_Station);
        QVERIFY2(sim.ok(), qPrintable(sim.error()));
        const std::unique_ptr<Sim_Line> line = Sim_Line::Tcp(sim.port());
        QVERIFY(line);
        QVERIFY(line->send(Request(Station, SNAP_Ack_Requested, request)));
        const QByteArray refused = Reply(Station, SNAP_Nak);
        QCOMPARE(line->receive(refused.size()), refused);
    }

    // Each row sends a clock setting that the fault hits, then a critical-error request that it
    // spares, in one write: what arrives shows what became of the first reply.
    void faults_behave_as_named_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QByteArray>("expected");
        QByteArray bad_check = Clock_Ack;
        // Inverting all bits changes the last byte whatever its value, while the frame keeps its
        // length and the rest of its bytes.
        bad_check.back() = static_cast<char>(~bad_check.back());
        QTest::newRow("none") << QString() << Clock_Ack + No_Error_Reply;
        // A fault named without a count hits one request, so the second one is answered as usual.
        QTest::newRow("no-reply") << "no-reply" << No_Error_Reply;
        QTest::newRow("wrong-address")
            << "wrong-address" << Reply(Station + 1, SNAP_Ack) + No_Error_Reply;
        QTest::newRow("bad-check") << "bad-check" << bad_check + No_Error_Reply;
        // The order turns round: the simulator goes on answering while the delayed acknowledgement
        // waits.
        QTest::newRow("slow") << "slow" << No_Error_Reply + Clock_Ack;
        QTest::newRow("partial") << "partial"
                                 << Clock_Ack.left(Clock_Ack.size() / 2) + No_Error_Reply;
        QTest::newRow("refuse") << "refuse" << Reply(Station, SNAP_Nak) + No_Error_Reply;
        // This fault spoils the sum inside a reply's data, not the check of the frame, so an
        // acknowledgement without data passes unchanged.
        QTest::newRow("bad-sum, on a reply without data")
            << "bad-sum" << Clock_Ack + No_Error_Reply;
    }
    void faults_behave_as_named() {
        QFETCH(QString, fault);
        QFETCH(QByteArray, expected);
        Logger_Sim_Process sim(Tcp_Station + QStringList{"--slow-ms", "1000"});
        QVERIFY2(sim.ok(), qPrintable(sim.error()));
        // The fault is queued before the line is opened, so the first request already meets it.
        // The row "none" has an empty name and sends no control line.
        if (!fault.isEmpty())
            QCOMPARE(sim.control("fault " + fault), QStringLiteral("ok"));
        const std::unique_ptr<Sim_Line> line = Sim_Line::Tcp(sim.port());
        QVERIFY(line);
        QVERIFY(line->send(Request(Station, SNAP_Ack_Requested, Set_Clock_2000) +
                           Request(Station, SNAP_No_Ack, Get_Critical_Error)));
        QCOMPARE(line->receive(expected.size()), expected);
    }

    void a_dropped_connection_is_cut_and_the_next_one_served() {
        Logger_Sim_Process sim(Tcp_Station + QStringList{"--fault", "drop"});
        QVERIFY2(sim.ok(), qPrintable(sim.error()));
        const std::unique_ptr<Sim_Line> first = Sim_Line::Tcp(sim.port());
        QVERIFY(first);
        QVERIFY(first->send(Request(Station, SNAP_No_Ack, Get_Critical_Error)));
        // The cast is not checked at run time: it relies on a line made by Sim_Line::Tcp having a
        // QTcpSocket as its device.
        auto& socket = static_cast<QTcpSocket&>(first->device());
        // The cut may already have been noticed during send(). The state is asked first because
        // waitForDisconnected() returns false on a socket that is no longer connected.
        QVERIFY(socket.state() == QAbstractSocket::UnconnectedState ||
                socket.waitForDisconnected(20000));
        QVERIFY(socket.readAll().isEmpty());

        // The same port must still accept a connection, and the fault, given without a count, is
        // used up by the first request.
        const std::unique_ptr<Sim_Line> second = Sim_Line::Tcp(sim.port());
        QVERIFY(second);
        QVERIFY(second->send(Request(Station, SNAP_No_Ack, Get_Critical_Error)));
        QCOMPARE(second->receive(No_Error_Reply.size()), No_Error_Reply);
    }

    // Faults queue in the order given, each for its count of requests addressed to the station.
    void faults_take_their_turns() {
        Logger_Sim_Process sim(Tcp_Station +
                               QStringList{"--fault", "no-reply:2", "--fault", "refuse"});
        QVERIFY2(sim.ok(), qPrintable(sim.error()));
        const std::unique_ptr<Sim_Line> line = Sim_Line::Tcp(sim.port());
        QVERIFY(line);
        const QByteArray set_clock = Request(Station, SNAP_Ack_Requested, Set_Clock_2000);
        // Of the four clock settings the first two meet no-reply, the third is refused and the
        // fourth is acknowledged. The request to station 8 takes no turn.
        QVERIFY(line->send(Request(Station + 1, SNAP_No_Ack, Get_Critical_Error) + set_clock +
                           set_clock + set_clock + set_clock));
        const QByteArray expected = Reply(Station, SNAP_Nak) + Clock_Ack;
        QCOMPARE(line->receive(expected.size()), expected);
    }

    void control_refuses_bad_lines_and_clear_forgets_faults() {
        Logger_Sim_Process sim(Tcp_Station);
        QVERIFY2(sim.ok(), qPrintable(sim.error()));
        // Unknown words, arguments too few or too many, and values just out of range: 256 is one
        // past a byte, 4294967296 one past 32 bits, 61 one past the last channel.
        for (const char* line : {"fault sulk",
                                 "fault slow:0",
                                 "fault slow:x",
                                 "fault",
                                 "fault slow slow",
                                 "slow-ms -1",
                                 "clear all",
                                 "launch",
                                 "",
                                 "refuse",
                                 "refuse 256",
                                 "refuse x",
                                 "code-reply",
                                 "code-reply 300 17 05",
                                 "code-reply 24 1",
                                 "code-reply 24 zz",
                                 "status -1",
                                 "status 4294967296",
                                 "critical-error 256",
                                 "filled-channels 61",
                                 "filled-channels -1",
                                 "clock-offset soon",
                                 "clock-set-error",
                                 "firmware",
                                 "firmware KORVEL V1.23 and a text of more than forty-three",
                                 "mean-period 2024-01-01T00:00",
                                 "mean-period 2024-13-01T00:00 3",
                                 "mean-period 2024-01-01T00:00 100001",
                                 "mean-record 2024-01-01T00:00",
                                 "mean-record 2024-01-01T00:00 1 x",
                                 "mean-record 2024-01-01T25:00 1 2",
                                 "mean-load /no/such/file",
                                 "mean-code 5",
                                 "mean-code 5 256"}) {
            QVERIFY2(sim.control(line).startsWith("error: "), line);
        }
        // Five silent turns would swallow the request below, so its answer shows that clear
        // emptied the queue.
        QCOMPARE(sim.control("fault no-reply:5"), QStringLiteral("ok"));
        QCOMPARE(sim.control("clear"), QStringLiteral("ok"));
        const std::unique_ptr<Sim_Line> line = Sim_Line::Tcp(sim.port());
        QVERIFY(line);
        QVERIFY(line->send(Request(Station, SNAP_No_Ack, Get_Critical_Error)));
        QCOMPARE(line->receive(No_Error_Reply.size()), No_Error_Reply);
    }

    void refuses_a_bad_command_line_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("no line") << QStringList{};
        QTest::newRow("two lines") << QStringList{"--tcp", "0", "--serial", "/dev/null"};
        QTest::newRow("port and socket") << QStringList{"--tcp", "0", "--tcp-socket", "0"};
        QTest::newRow("no such socket") << QStringList{"--tcp-socket", "999"};
        QTest::newRow("unknown fault") << QStringList{"--tcp", "0", "--fault", "sulk"};
        QTest::newRow("no count") << QStringList{"--tcp", "0", "--fault", "slow:0"};
        QTest::newRow("bad setting") << QStringList{"--tcp", "0", "--filled-channels", "61"};
        // 65535 is ffff, the source that the received log shows for the PC's requests, so no
        // station may take it.
        QTest::newRow("address of the PC") << QStringList{"--tcp", "0", "--address", "65535"};
        QTest::newRow("missing device") << QStringList{"--serial", "/nonexistent/tty"};
    }
    void refuses_a_bad_command_line() {
        QFETCH(QStringList, arguments);
        Logger_Sim_Process sim(arguments);
        QVERIFY(!sim.ok());
    }
};

// The guiless main makes a QCoreApplication, so the test needs no display. The moc file is
// included because a class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(Tst_Logger_Sim)
#include "tst_logger_sim.moc"
