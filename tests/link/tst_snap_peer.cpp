// The packet layer against a small peer that the test holds: replies to another address, a reply
// in pieces behind junk, a connection that the logger closed while the link was idle, and a
// serial port that does not open again.
#include "link/link_codes.h"
#include "link/link_open.h"
#include "link/link_transport.h"
#include "link/snap_codec.h"
#include "link/snap_packets.h"
#include "link_fixtures.h"
#include "support/debug_capture.h"
#include "support/pty_pair.h"

#include <QScopeGuard>
#include <QSemaphore>
#include <QSerialPort>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <memory>
#include <optional>

namespace {

constexpr int Pty_Port = 202;
constexpr quint16 Station_Address = 7;

bool Send(QIODevice& line, const QByteArray& bytes) {
    line.write(bytes);
    while (line.bytesToWrite() > 0) {
        if (!line.waitForBytesWritten(10000))
            return false;
    }
    return true;
}

// The data of the next request frame that arrives on the line; empty when none comes.
QByteArray Next_Request(QIODevice& line) {
    QByteArray buffer;
    quint16 source = 0;
    quint16 destination = 0;
    qint32 ack = 0;
    QByteArray data;
    while (!Decode_SNAP_Record(buffer, source, destination, ack, data)) {
        if (!line.waitForReadyRead(10000))
            return {};
        buffer += line.readAll();
    }
    return data;
}

QByteArray Reply(quint16 destination, const QByteArray& data) {
    return Build_SNAP(Station_Address, destination, SNAP_No_Ack, SNAP_EDM_Sum, data);
}

// A link over a pseudo-terminal whose other end the test holds.
struct Pty_Line {
    Pty_Pair pty;
    std::unique_ptr<Env_Var> device;
    KVKommunikationsStruktur link = Serial_Link(Pty_Port, 3);

    bool open() {
        if (!pty.ok())
            return false;
        device = std::make_unique<Env_Var>("KORVEL_COM202", pty.a());
        link.Address = Station_Address;
        return OpenComPort(link) == Pty_Port;
    }
    ~Pty_Line() { CloseComPort(link); }
};

} // namespace

class Tst_Snap_Peer : public QObject {
    Q_OBJECT

private slots:
    void replies_not_to_the_pc() {
        Pty_Line line;
        QVERIFY2(line.open(), qPrintable(line.pty.error()));
        QSerialPort peer(line.pty.b());
        QVERIFY(peer.open(QIODevice::ReadWrite));

        QByteArray data = "old";
        qint32 ack = -1;
        QCOMPARE(SNAP_Print(line.link, "\x0E", SNAP_No_Ack), Link_OK);
        QCOMPARE(Next_Request(peer), QByteArray("\x0E"));
        QVERIFY(Send(peer, Reply(0x1234, "abc")));
        QCOMPARE(SNAP_Read(line.link, data, ack), Link_Wrong_Address);
        QVERIFY(data.isEmpty());

        // Without the source test the data of the misdirected frame stay.
        QCOMPARE(SNAP_Print(line.link, "\x0E", SNAP_No_Ack), Link_OK);
        QVERIFY(Send(peer, Reply(0x1234, "abc")));
        QCOMPARE(SNAP_Read_All_Adr(line.link, data, ack), Link_Wrong_Address);
        QCOMPARE(data, QByteArray("abc"));
    }

    void a_reply_in_pieces_behind_junk() {
        Pty_Line line;
        QVERIFY2(line.open(), qPrintable(line.pty.error()));

        // The peer answers from a thread of its own while the read waits. The request goes out
        // once its port is open, and the port stays open until the reply has been read.
        const QString far_end = line.pty.b();
        const QByteArray reply = Reply(SNAP_PC_Address, "0123456789ABCD");
        QSemaphore listening;
        QSemaphore reply_read;
        std::atomic<bool> opened = false;
        std::unique_ptr<QThread> peer(QThread::create([&, far_end, reply] {
            QSerialPort port(far_end);
            opened = port.open(QIODevice::ReadWrite);
            listening.release();
            if (!opened || Next_Request(port).isEmpty())
                return;
            Send(port, QByteArray("\x00\xFFjunk\x54\x01", 8) + reply.left(5));
            QThread::msleep(100);
            Send(port, reply.mid(5, 6));
            QThread::msleep(100);
            Send(port, reply.mid(11));
            reply_read.tryAcquire(1, 30000);
        }));
        peer->start();
        const auto stop_peer = qScopeGuard([&] {
            reply_read.release();
            peer->wait();
        });
        QVERIFY(listening.tryAcquire(1, 30000));
        QVERIFY(opened);

        QByteArray data;
        qint32 ack = -1;
        QCOMPARE(SNAP_Print(line.link, "\x02", SNAP_No_Ack), Link_OK);
        QCOMPARE(SNAP_Read(line.link, data, ack), Link_OK);
        QCOMPARE(data, QByteArray("0123456789ABCD  "));
    }

    // The logger closed the connection while the link was idle: the request goes out on a new
    // connection instead of being lost.
    void a_connection_closed_while_idle_is_opened_again() {
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost));
        KVKommunikationsStruktur link = Tcp_Link(server.serverPort(), 3);
        link.Address = Station_Address;
        QCOMPARE(OpenComPort(link), 0);
        QVERIFY(server.waitForNewConnection(10000));
        std::unique_ptr<QTcpSocket> first(server.nextPendingConnection());
        first->abort();
        const qint32 first_handle = link.Handle;

        Debug_Capture debug;
        {
            Fast_Clock fast(50); // the 10 s pause before the reopen
            QCOMPARE(SNAP_Print(link, "\x0E", SNAP_No_Ack), Link_OK);
        }
        QVERIFY(link.Handle != first_handle);
        QCOMPARE(debug.lines.filter("SNAP_Print  Fehler: ").size(), 1);

        QVERIFY(server.waitForNewConnection(10000));
        std::unique_ptr<QTcpSocket> second(server.nextPendingConnection());
        QCOMPARE(Next_Request(*second), QByteArray("\x0E"));
        QVERIFY(Send(*second, Reply(SNAP_PC_Address, "time")));
        QByteArray data;
        qint32 ack = -1;
        QCOMPARE(SNAP_Read(link, data, ack), Link_OK);
        QCOMPARE(data, QByteArray("time"));
        CloseComPort(link);
    }

    void a_serial_reopen_counts_only_when_the_port_opens_data() {
        QTest::addColumn<bool>("device_there");
        QTest::newRow("the device is there") << true;
        QTest::newRow("the device has gone") << false;
    }
    void a_serial_reopen_counts_only_when_the_port_opens() {
        QFETCH(bool, device_there);
        Pty_Line line;
        QVERIFY2(line.open(), qPrintable(line.pty.error()));
        std::optional<Env_Var> gone;
        if (!device_there)
            gone.emplace("KORVEL_COM202", line.pty.a() + QStringLiteral(".gone"));

        Fast_Clock fast(50); // the 10 s pause before the reopen
        QCOMPARE(Link_Reconnect(line.link), device_there);
    }
};

QTEST_GUILESS_MAIN(Tst_Snap_Peer)
#include "tst_snap_peer.moc"
