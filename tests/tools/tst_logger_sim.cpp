// The logger simulator as the link meets it: a child process behind loopback TCP or a
// pseudo-terminal, answering SNAP frames and misbehaving on request.
#include "link/snap_codec.h"
#include "logger-sim/sim_process.h"
#include "support/pty_pair.h"

#include <QDeadlineTimer>
#include <QSerialPort>
#include <QTcpSocket>
#include <QtEndian>
#include <QtTest>
#include <memory>
#include <optional>

namespace {

constexpr quint16 Station = 7;
const QStringList Tcp_Station = {"--tcp", "0", "--address", "7"};

const QByteArray Get_Identity("\x02", 1);
const QByteArray Set_Clock_2000 = QByteArray::fromHex("0d80436d38"); // 2000-01-01 00:00:00
constexpr quint32 Seconds_2000 = 0x386D4380;

QByteArray Request(quint16 to, qint32 ack, const QByteArray& data) {
    return Build_SNAP(SNAP_PC_Address, to, ack, SNAP_EDM_Sum, data);
}

QByteArray Reply(quint16 from, qint32 ack, const QByteArray& data = {}) {
    return Build_SNAP(from, SNAP_PC_Address, ack, SNAP_EDM_Sum, data);
}

// The reply to Get_Identity of a logger that was never given one.
const QByteArray Identity_Reply = Reply(Station, SNAP_No_Ack, QByteArray(128, '\0'));
// The reply to Set_Clock_2000 sent with an acknowledgement requested.
const QByteArray Clock_Ack = Reply(Station, SNAP_Ack);

std::unique_ptr<QIODevice> Connect_Tcp(quint16 port) {
    auto socket = std::make_unique<QTcpSocket>();
    socket->connectToHost(QHostAddress::LocalHost, port);
    if (!socket->waitForConnected(20000))
        return nullptr;
    return socket;
}

std::unique_ptr<QIODevice> Open_Serial(const QString& device) {
    auto port = std::make_unique<QSerialPort>(device);
    if (!port->open(QIODevice::ReadWrite))
        return nullptr;
    return port;
}

bool Send(QIODevice& line, const QByteArray& bytes) {
    line.write(bytes);
    while (line.bytesToWrite() > 0) {
        if (!line.waitForBytesWritten(5000))
            return false;
    }
    return true;
}

// What the PC's end receives until it holds count bytes; the bound is generous, nothing is timed.
QByteArray Receive(QIODevice& line, qsizetype count) {
    QByteArray got = line.readAll();
    const QDeadlineTimer deadline(20000);
    while (got.size() < count && !deadline.hasExpired()) {
        line.waitForReadyRead(50);
        got += line.readAll();
    }
    return got;
}

struct Decoded {
    quint16 source = 0;
    quint16 destination = 0;
    qint32 ack = -1;
    QByteArray data;
};

Decoded Decode(QByteArray bytes) {
    Decoded frame;
    Decode_SNAP_Record(bytes, frame.source, frame.destination, frame.ack, frame.data);
    return frame;
}

} // namespace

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
        std::optional<Pty_Pair> pty;
        QStringList arguments = Tcp_Station;
        if (serial) {
            pty.emplace();
            QVERIFY2(pty->ok(), qPrintable(pty->error()));
            arguments = QStringList{"--serial", pty->b(), "--address", "7"};
        }
        Logger_Sim_Process sim(arguments);
        QVERIFY2(sim.ok(), qPrintable(sim.error()));
        const std::unique_ptr<QIODevice> line =
            serial ? Open_Serial(pty->a()) : Connect_Tcp(sim.port());
        QVERIFY(line);

        // Another station's request goes first: an answer to it would lead. Address 0 is where
        // the PC asks a logger of unknown address; it answers from its own.
        QVERIFY(Send(*line, Request(Station + 1, SNAP_Ack_Requested, Set_Clock_2000) +
                                Request(Station, SNAP_No_Ack, Get_Identity) +
                                Request(0, SNAP_No_Ack, Get_Identity)));
        QCOMPARE(Receive(*line, 2 * Identity_Reply.size()), Identity_Reply + Identity_Reply);
        const QStringList received = sim.received(3);
        QCOMPARE(received.size(), 3);
        QCOMPARE(received.front(), QStringLiteral("received from ffff to 0008 ack 1 data ") +
                                       QString::fromLatin1(Set_Clock_2000.toHex()));
    }

    void keeps_its_clock_and_identity() {
        Logger_Sim_Process sim(Tcp_Station);
        QVERIFY2(sim.ok(), qPrintable(sim.error()));
        const std::unique_ptr<QIODevice> line = Connect_Tcp(sim.port());
        QVERIFY(line);

        QVERIFY(Send(*line, Request(Station, SNAP_Ack_Requested, Set_Clock_2000)));
        QCOMPARE(Receive(*line, Clock_Ack.size()), Clock_Ack);
        QVERIFY(Send(*line, Request(Station, SNAP_No_Ack, QByteArray("\x0e", 1))));
        const Decoded clock = Decode(Receive(*line, Reply(Station, 0, "0000").size()));
        QCOMPARE(clock.source, Station);
        QCOMPARE(clock.data.size(), 4);
        // The clock runs on from the time set; the bound only catches a clock that was not set.
        const quint32 seconds = qFromLittleEndian<quint32>(clock.data.constData());
        QVERIFY2(seconds >= Seconds_2000 && seconds - Seconds_2000 < 600,
                 qPrintable(QString::number(seconds)));

        QByteArray identity(128, '\0');
        for (int i = 0; i < identity.size(); ++i)
            identity[i] = static_cast<char>(i * 7);
        const QByteArray acked = Reply(Station, SNAP_Ack);
        QVERIFY(Send(*line, Request(Station, SNAP_Ack_Requested, "\x01" + identity)));
        QCOMPARE(Receive(*line, acked.size()), acked);
        QVERIFY(Send(*line, Request(Station, SNAP_No_Ack, Get_Identity)));
        const QByteArray expected = Reply(Station, SNAP_No_Ack, identity);
        QCOMPARE(Receive(*line, expected.size()), expected);
    }

    void refuses_what_it_cannot_do_data() {
        QTest::addColumn<QByteArray>("request");
        QTest::newRow("unknown code") << QByteArray("\x63", 1);
        QTest::newRow("clock without its time") << Set_Clock_2000.left(4);
        QTest::newRow("identity too short") << QByteArray(1, '\x01') + QByteArray(127, 'x');
    }
    void refuses_what_it_cannot_do() {
        QFETCH(QByteArray, request);
        Logger_Sim_Process sim(Tcp_Station);
        QVERIFY2(sim.ok(), qPrintable(sim.error()));
        const std::unique_ptr<QIODevice> line = Connect_Tcp(sim.port());
        QVERIFY(line);
        QVERIFY(Send(*line, Request(Station, SNAP_Ack_Requested, request)));
        const QByteArray refused = Reply(Station, SNAP_Nak);
        QCOMPARE(Receive(*line, refused.size()), refused);
    }

    // Each row sends a clock setting that the fault hits, then an identity request that it
    // spares, in one write: what arrives shows what became of the first reply.
    void faults_behave_as_named_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QByteArray>("expected");
        QByteArray bad_check = Clock_Ack;
        bad_check.back() = static_cast<char>(~bad_check.back());
        QTest::newRow("none") << QString() << Clock_Ack + Identity_Reply;
        QTest::newRow("no-reply") << "no-reply" << Identity_Reply;
        QTest::newRow("wrong-address")
            << "wrong-address" << Reply(Station + 1, SNAP_Ack) + Identity_Reply;
        QTest::newRow("bad-check") << "bad-check" << bad_check + Identity_Reply;
        QTest::newRow("slow") << "slow" << Identity_Reply + Clock_Ack;
        QTest::newRow("partial") << "partial"
                                 << Clock_Ack.left(Clock_Ack.size() / 2) + Identity_Reply;
        QTest::newRow("refuse") << "refuse" << Reply(Station, SNAP_Nak) + Identity_Reply;
    }
    void faults_behave_as_named() {
        QFETCH(QString, fault);
        QFETCH(QByteArray, expected);
        Logger_Sim_Process sim(Tcp_Station + QStringList{"--slow-ms", "1000"});
        QVERIFY2(sim.ok(), qPrintable(sim.error()));
        if (!fault.isEmpty())
            QCOMPARE(sim.control("fault " + fault), QStringLiteral("ok"));
        const std::unique_ptr<QIODevice> line = Connect_Tcp(sim.port());
        QVERIFY(line);
        QVERIFY(Send(*line, Request(Station, SNAP_Ack_Requested, Set_Clock_2000) +
                                Request(Station, SNAP_No_Ack, Get_Identity)));
        QCOMPARE(Receive(*line, expected.size()), expected);
    }

    void a_dropped_connection_is_cut_and_the_next_one_served() {
        Logger_Sim_Process sim(Tcp_Station + QStringList{"--fault", "drop"});
        QVERIFY2(sim.ok(), qPrintable(sim.error()));
        const std::unique_ptr<QIODevice> first = Connect_Tcp(sim.port());
        QVERIFY(first);
        QVERIFY(Send(*first, Request(Station, SNAP_No_Ack, Get_Identity)));
        auto& socket = static_cast<QTcpSocket&>(*first);
        QVERIFY(socket.state() == QAbstractSocket::UnconnectedState ||
                socket.waitForDisconnected(20000));
        QVERIFY(socket.readAll().isEmpty());

        const std::unique_ptr<QIODevice> second = Connect_Tcp(sim.port());
        QVERIFY(second);
        QVERIFY(Send(*second, Request(Station, SNAP_No_Ack, Get_Identity)));
        QCOMPARE(Receive(*second, Identity_Reply.size()), Identity_Reply);
    }

    // Faults queue in the order given, each for its count of requests addressed to the station.
    void faults_take_their_turns() {
        Logger_Sim_Process sim(Tcp_Station +
                               QStringList{"--fault", "no-reply:2", "--fault", "refuse"});
        QVERIFY2(sim.ok(), qPrintable(sim.error()));
        const std::unique_ptr<QIODevice> line = Connect_Tcp(sim.port());
        QVERIFY(line);
        const QByteArray set_clock = Request(Station, SNAP_Ack_Requested, Set_Clock_2000);
        QVERIFY(Send(*line, Request(Station + 1, SNAP_No_Ack, Get_Identity) + set_clock +
                                set_clock + set_clock + set_clock));
        const QByteArray expected = Reply(Station, SNAP_Nak) + Clock_Ack;
        QCOMPARE(Receive(*line, expected.size()), expected);
    }

    void control_refuses_bad_lines_and_clear_forgets_faults() {
        Logger_Sim_Process sim(Tcp_Station);
        QVERIFY2(sim.ok(), qPrintable(sim.error()));
        for (const char* line : {"fault sulk", "fault slow:0", "fault slow:x", "fault",
                                 "slow-ms -1", "clear all", "launch", ""}) {
            QVERIFY2(sim.control(line).startsWith("error: "), line);
        }
        QCOMPARE(sim.control("fault no-reply:5"), QStringLiteral("ok"));
        QCOMPARE(sim.control("clear"), QStringLiteral("ok"));
        const std::unique_ptr<QIODevice> line = Connect_Tcp(sim.port());
        QVERIFY(line);
        QVERIFY(Send(*line, Request(Station, SNAP_No_Ack, Get_Identity)));
        QCOMPARE(Receive(*line, Identity_Reply.size()), Identity_Reply);
    }

    void refuses_a_bad_command_line_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("no line") << QStringList{};
        QTest::newRow("two lines") << QStringList{"--tcp", "0", "--serial", "/dev/null"};
        QTest::newRow("unknown fault") << QStringList{"--tcp", "0", "--fault", "sulk"};
        QTest::newRow("no count") << QStringList{"--tcp", "0", "--fault", "slow:0"};
        QTest::newRow("address of the PC") << QStringList{"--tcp", "0", "--address", "65535"};
        QTest::newRow("missing device") << QStringList{"--serial", "/nonexistent/tty"};
    }
    void refuses_a_bad_command_line() {
        QFETCH(QStringList, arguments);
        Logger_Sim_Process sim(arguments);
        QVERIFY(!sim.ok());
    }
};

QTEST_GUILESS_MAIN(Tst_Logger_Sim)
#include "tst_logger_sim.moc"
