// Building the link record from a station and its modem, and opening and closing the link over
// the serial port and TCP.
#include "link/link_codes.h"
#include "link/link_open.h"
#include "link/link_record.h"
#include "link_fixtures.h"
#include "platform/comport/comport.h"
#include "platform/cp1252.h"
#include "records/modem_record.h"
#include "records/station_record.h"
#include "support/debug_capture.h"
#include "support/name_server.h"
#include "support/service_hooks.h"
#include "tables/init_global_array.h"

#include <QScopedValueRollback>
#include <QTcpServer>
#include <QtTest>

namespace {

// Fills link records from default station and modem data and compares the fields, then opens and
// closes records against a fake serial port, a TCP server on the loopback address and a name
// server whose answers the test chooses. ComPort picks the route: Fake_Port leads to the fake
// port, 0 to the host over TCP. Handle carries the open link from the open to the close, so
// failure tests preset it to see that it stays. Abort_Flag is shared by the whole program, and the
// tests that set it put it back.
constexpr int Fake_Port = 7;

// Takes the whole fixed-width field by its size, since the text is padded with blanks and need not
// end in a zero byte; comparisons therefore see the padding too.
QByteArray Field(const char* field, std::size_t size) {
    return QByteArray(field, static_cast<qsizetype>(size));
}

struct Built {
    StationRecord station;
    ModemRecord modem;
    KVKommunikationsStruktur link;
};

std::unique_ptr<Built> Defaults() {
    auto b = std::make_unique<Built>();
    Init_Station(b->station);
    Init_Modem(b->modem);
    // A field that the build does not write keeps this pattern instead of a plausible 0;
    // the_whole_record relies on it for Handle.
    std::memset(&b->link, 0x5A, sizeof b->link);
    return b;
}

} // namespace

class Tst_Link_Record : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this once before the first test, so the language and the global tables are set
    // for all of them.
    void initTestCase() {
        Current_Language = QStringLiteral("DEUTSCH");
        Init_Global_Array();
    }

    // Each row names one input field, the value put there and what the matching link field must
    // become; Qt Test calls this before the test of the same name without _data.
    void fields_from_station_and_modem_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("expected");

        // Only -1 stands for the station number, which the test sets to 27; 0 is an address of its
        // own and must not be replaced.
        QTest::newRow("SNAP_Adresse -1: the station number") << "address" << -1 << 27;
        QTest::newRow("SNAP_Adresse 0") << "address" << 0 << 0;
        QTest::newRow("SNAP_Adresse 5") << "address" << 5 << 5;
        // The link gets one more than the station's value, so 2 becomes 3; INT_MAX stays as it is
        // because adding one would overflow.
        QTest::newRow("Timeout 2") << "timeout" << 2 << 3;
        QTest::newRow("Timeout 44") << "timeout" << 44 << 45;
        QTest::newRow("Timeout at its limit") << "timeout" << INT_MAX << INT_MAX;
        QTest::newRow("baud index 10") << "baud" << 10 << 115200;
        QTest::newRow("baud index 6") << "baud" << 6 << 9600;
        QTest::newRow("baud index outside the table") << "baud" << 11 << 0;
        // Only the value 1 makes a modem link; 2 gives 0 just as 0 does.
        QTest::newRow("Verbindungsart 0") << "modem" << 0 << 0;
        QTest::newRow("Verbindungsart 1") << "modem" << 1 << 1;
        QTest::newRow("Verbindungsart 2") << "modem" << 2 << 0;
    }

    void fields_from_station_and_modem() {
        QFETCH(QString, field);
        QFETCH(int, value);
        QFETCH(int, expected);

        auto b = Defaults();
        b->station.Stationsnummer = 27;
        // The map leads from the row's field name to the member to overwrite, so all other fields
        // keep their defaults; at() throws on a name that is not listed.
        const std::map<QString, qint32*> inputs = {{"address", &b->station.SNAP_Adresse},
                                                   {"timeout", &b->station.Timeout},
                                                   {"baud", &b->station.PC_Baud_Index},
                                                   {"modem", &b->station.Verbindungsart}};
        *inputs.at(field) = value;
        InitKVKommunikationsStruktur(b->link, b->station, b->modem);
        const std::map<QString, qint32> outputs = {{"address", b->link.Address},
                                                   {"timeout", b->link.TimeOut},
                                                   {"baud", b->link.Baud},
                                                   {"modem", b->link.Modem}};
        QCOMPARE(outputs.at(field), expected);
    }

    // Checks one complete build field by field, then builds again into the same record to see that
    // GSM is cleared as well as set.
    void the_whole_record() {
        auto b = Defaults();
        b->station.SNAP_Adresse = -1;
        b->station.Stationsnummer = 27;
        Put_Text(b->station.Telefonnummer, QStringLiteral("0301234567"));
        Put_Text(b->modem.Modemname, QStringLiteral("Wavecom GSM Q2403"));
        Put_Text(b->modem.Init_String[1], QString(40, QLatin1Char('I')));
        Debug_Capture debug;
        InitKVKommunikationsStruktur(b->link, b->station, b->modem);

        const KVKommunikationsStruktur& link = b->link;
        QCOMPARE(link.Handle, 0x5A5A5A5A); // not filled
        QCOMPARE(link.ComPort, b->station.PC_Port);
        QCOMPARE(link.DataBits, 8);
        QCOMPARE(link.LineCode1, 1);
        QCOMPARE(link.LineCode2, 1);
        QCOMPARE(link.Handshake, b->station.PC_Handshake);
        QCOMPARE(link.GSM, 1);
        QCOMPARE(Field(link.InitString[0], 32),
                 QByteArray("AT S0=0 &D2 X3 E0").leftJustified(32, ' '));
        QCOMPARE(Field(link.InitString[1], 32), QByteArray(32, 'I')); // cut from 40
        QCOMPARE(Field(link.InitString[2], 32), QByteArray(32, ' '));
        QCOMPARE(Field(link.DialCommand, 32), QByteArray("ATDT").leftJustified(32, ' '));
        QCOMPARE(Field(link.Phone, 24), QByteArray("0301234567").leftJustified(24, ' '));
        QCOMPARE(link.InitPause, 1);
        QCOMPARE(link.ConnectTimeOut, 60);
        QCOMPARE(link.RedialPause, 30);
        QCOMPARE(link.Redials, 3);
        QCOMPARE(link.Retries, 5);
        QCOMPARE(Field(link.Host, 56), QByteArray("192.168.1.1").leftJustified(56, ' '));
        QCOMPARE(link.TcpPort, 4648);
        // A positive number keeps a blank where a minus sign would stand: after the colon come two
        // blanks and " 27" here, but two blanks and "-4" below.
        QCOMPARE(debug.lines, QStringList{QStringLiteral("Stationsnummer :   27")});

        Put_Text(b->modem.Modemname, QStringLiteral("wavecom gsm"));
        b->station.SNAP_Adresse = -1;
        b->station.Stationsnummer = -4;
        InitKVKommunikationsStruktur(b->link, b->station, b->modem);
        // GSM was 1 for the first modem name; the lower-case name without the model must write 0
        // over it.
        QCOMPARE(b->link.GSM, 0);
        QCOMPARE(debug.lines.last(), QStringLiteral("Stationsnummer :  -4"));
    }

    // The wait for a connection is not simply the record's TimeOut: 3 comes out as 30, while 45 is
    // taken as it is.
    void tcp_connection_time_out() {
        KVKommunikationsStruktur link = Tcp_Link(1, 3);
        QCOMPARE(Tcp_Connection_TimeOut(link), 30);
        link.TimeOut = 45;
        QCOMPARE(Tcp_Connection_TimeOut(link), 45);
    }

    void serial_open_sets_up_the_line_and_close_drops_dtr() {
        Stingy_Com_Port fake;
        Fake_Com_Ports installed(Fake_Port, fake);
        KVKommunikationsStruktur link = Serial_Link(Fake_Port);
        link.Baud = 19200;
        link.Handshake = 1;

        QCOMPARE(OpenComPort(link), Fake_Port);
        QCOMPARE(link.Handle, Fake_Port);
        QVERIFY(fake.is_open);
        QCOMPARE(fake.line.baud, 19200);
        QCOMPARE(fake.line.data_bits, 8);
        QCOMPARE(fake.line.parity, Com_Parity::None);
        QCOMPARE(fake.line.stop_bits, 1);
        QVERIFY(fake.rts_cts);
        QCOMPARE(fake.write_timeout_ms, 5000);
        // The log keeps every DTR change in order, so a second entry here would mean the open had
        // switched the line more than once.
        QCOMPARE(fake.dtr_log, QList<bool>{true});

        CloseComPort(link);
        QVERIFY(!fake.is_open);
        QCOMPARE(fake.dtr_log, (QList<bool>{true, false}));
        CloseComPort(link); // closing a closed link does nothing
        QCOMPARE(fake.dtr_log, (QList<bool>{true, false}));
    }

    // The rows fail at different stages: the open itself, the line setting through a baud rate of
    // 0, and the flow control once the port is open. After the later two the port has to be closed
    // again.
    void serial_open_failures_close_the_port_data() {
        QTest::addColumn<bool>("fail_open");
        QTest::addColumn<bool>("fail_flow");
        QTest::addColumn<int>("baud");
        QTest::newRow("ComOpen negative") << true << false << 9600;
        QTest::newRow("a bad line setting") << false << false << 0;
        QTest::newRow("ComSetFlow not 1") << false << true << 9600;
    }

    void serial_open_failures_close_the_port() {
        QFETCH(bool, fail_open);
        QFETCH(bool, fail_flow);
        QFETCH(int, baud);

        Stingy_Com_Port fake;
        fake.fail_open = fail_open;
        fake.fail_flow = fail_flow;
        Fake_Com_Ports installed(Fake_Port, fake);
        KVKommunikationsStruktur link = Serial_Link(Fake_Port);
        link.Baud = baud;
        link.Handle = 1234;

        // For a serial port 0 means failure, yet a TCP open returns 0 on success, so a caller has
        // to know the route before it judges the result.
        QCOMPARE(OpenComPort(link), 0);
        QCOMPARE(link.Handle, 1234);
        QVERIFY(!fake.is_open);
        // The port is free again.
        fake.fail_open = false;
        fake.fail_flow = false;
        link.Baud = 9600;
        // Opening the same port number again succeeds only if the failed attempt released it.
        QCOMPARE(OpenComPort(link), Fake_Port);
        CloseComPort(link);
    }

    void tcp_open_and_close() {
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost));
        KVKommunikationsStruktur link = Tcp_Link(server.serverPort());

        // Success over TCP is 0, not a port number; the connection's own number is left in Handle.
        QCOMPARE(OpenComPort(link), 0);
        QVERIFY(link.Handle > 0);
        // The system completes the connect in the listen queue, so the server can accept
        // afterwards in this same thread.
        QVERIFY(server.waitForNewConnection(10000));
        QTcpSocket* peer = server.nextPendingConnection();
        const qint32 first = link.Handle;

        CloseComPort(link);
        // The peer may have noticed the close already, and waitForDisconnected returns false on a
        // socket that is no longer connected, so the state is looked at first.
        QVERIFY(peer->state() == QAbstractSocket::UnconnectedState ||
                peer->waitForDisconnected(10000));
        CloseComPort(link);

        QCOMPARE(OpenComPort(link), 0);
        QVERIFY(link.Handle != first); // a new connection, a new number
        CloseComPort(link);
    }

    void tcp_open_failure_data() {
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::newRow("nobody listens") << "127.0.0.1" << 0; // port filled in below
        // Port numbers end at 65535; cut to 16 bits, 70000 would turn into 4464 and might reach
        // some other service.
        QTest::newRow("no such port number") << "127.0.0.1" << 70000;
        QTest::newRow("empty host") << "" << 4648;
    }

    void tcp_open_failure() {
        QFETCH(QString, host);
        QFETCH(int, port);
        if (port == 0) {
            // Listening lets the system pick a free port, and leaving the block closes the server
            // again, so the connect goes to a port where nobody listens.
            QTcpServer closed;
            QVERIFY(closed.listen(QHostAddress::LocalHost));
            port = closed.serverPort();
        }
        KVKommunikationsStruktur link = Tcp_Link(0);
        Put_Text(link.Host, host);
        link.TcpPort = port;
        link.Handle = 1234;
        QCOMPARE(OpenComPort(link), Link_Tcp_Open_Failed);
        QCOMPARE(link.Handle, 1234);
    }

    // A station stored without a port: neither a serial port nor its host is opened, and the
    // port is told as not opening. -99, the TCP open's failure code, passes for an open no more.
    void no_port_opens_nothing_data() {
        QTest::addColumn<int>("port");
        QTest::addColumn<bool>("listening");
        QTest::newRow("-1, its host listening") << -1 << true;
        QTest::newRow("-99, its host listening") << -99 << true;
        QTest::newRow("-99, nobody listening") << -99 << false;
    }
    void no_port_opens_nothing() {
        QFETCH(int, port);
        QFETCH(bool, listening);
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost));
        KVKommunikationsStruktur link = Tcp_Link(server.serverPort());
        if (!listening)
            server.close();
        // Tcp_Link sets ComPort to 0, the TCP route; a negative number must not lead there even
        // though host and TcpPort are valid.
        link.ComPort = port;
        Msg_Box_Hook shown;
        shown.expect();

        QVERIFY(!Open_Link(link, nullptr));
        QCOMPARE(shown.boxes.size(), 1);
        QCOMPARE(shown.boxes.front().icon, Msg_Icon::Error);
        // No waiting is needed: had Open_Link connected, the connection would already be in the
        // server's queue. With the server closed this holds anyway, and the box is the real check.
        QVERIFY(!server.waitForNewConnection(0));
        CloseComPort(link);
    }

    // A logger by name: looked up with the window alive, so that a Close ends a silent lookup; a
    // name that gives no address fails as any connect does.
    void tcp_open_by_name_data() {
        QTest::addColumn<QString>("host");
        QTest::addColumn<Name_Server::Kind>("kind");
        QTest::addColumn<int>("result");
        // The blanks around the name must be dropped before the lookup, as in a blank-padded
        // record field.
        QTest::newRow("localhost") << " localhost " << Name_Server::Kind::System << 0;
        QTest::newRow("a name nobody knows")
            << "logger" << Name_Server::Kind::Unknown << int(Link_Tcp_Open_Failed);
        QTest::newRow("a close while the name server is silent")
            << "logger" << Name_Server::Kind::Silent << int(Link_Tcp_Open_Failed);
    }
    void tcp_open_by_name() {
        QFETCH(QString, host);
        QFETCH(Name_Server::Kind, kind);
        QFETCH(int, result);
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost));
        // Only a stop can end the silent lookup before the test's limit.
        KVKommunikationsStruktur link = Tcp_Link(server.serverPort(), 3600);
        Put_Text(link.Host, host);
        link.Handle = 1234;
        // Clears the flag now and restores the old value on every way out, also when a failed
        // QCOMPARE returns early; otherwise later tests would start with a stop pending.
        const QScopedValueRollback stop(Abort_Flag, 0);
        QTimer close;
        // The timer fires only while events are processed, so the silent row ends only if
        // OpenComPort keeps the event loop running during the lookup.
        connect(&close, &QTimer::timeout, [] { Abort_Flag = 1; });
        if (kind == Name_Server::Kind::Silent)
            close.start(10);
        {
            const Name_Server names(kind);
            QCOMPARE(OpenComPort(link), result);
        }
        if (result == 0) {
            QVERIFY(server.waitForNewConnection(10000));
            CloseComPort(link);
        } else {
            // As with a failed connect, a lookup that fails or is stopped must not touch Handle.
            QCOMPARE(link.Handle, 1234);
        }
    }

    // A name nobody knows is the port's fault; a close while the name server is silent is not.
    void port_box_by_name_data() {
        QTest::addColumn<Name_Server::Kind>("kind");
        QTest::addColumn<int>("boxes");
        QTest::newRow("a name nobody knows") << Name_Server::Kind::Unknown << 1;
        QTest::newRow("a close while the name server is silent") << Name_Server::Kind::Silent << 0;
    }
    // Both rows end in the same failure code in tcp_open_by_name, so the code alone cannot tell
    // Open_Link whether to show the box.
    void port_box_by_name() {
        QFETCH(Name_Server::Kind, kind);
        QFETCH(int, boxes);
        // The lookup yields no address in either row, so port 1 is never connected to; the long
        // time-out leaves the stop as the only early end of the silent row.
        KVKommunikationsStruktur link = Tcp_Link(1, 3600);
        Put_Text(link.Host, QStringLiteral("logger"));
        const QScopedValueRollback stop(Abort_Flag, 0);
        Msg_Box_Hook shown;
        shown.expect(boxes);
        const Name_Server names(kind);
        // Declared after names so that it is destroyed first, and held by pointer because only the
        // silent row needs it beyond the if.
        std::unique_ptr<On_Question> close;
        if (kind == Name_Server::Kind::Silent)
            close = std::make_unique<On_Question>(names, [] { Abort_Flag = 1; });
        QVERIFY(!Open_Link(link, nullptr));
        QCOMPARE(shown.boxes.size(), boxes);
    }
};

// Gives the tests a QCoreApplication without a GUI, which the timers and sockets need for their
// events; message boxes are caught by the hook.
QTEST_GUILESS_MAIN(Tst_Link_Record)
#include "tst_link_record.moc"
