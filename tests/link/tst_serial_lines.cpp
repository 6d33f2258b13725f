// The packet layer on serial lines whose modem lines and writes the test controls: the RTS / CTS
// handshake, a modem without carrier, writes that fall short or fail.
#include "link/link_codes.h"
#include "link/link_open.h"
#include "link/snap_codec.h"
#include "link/snap_packets.h"
#include "link_fixtures.h"
#include "modem-responder/modem_responder.h"
#include "platform/comport/comport.h"
#include "support/pty_pair.h"

#include <QtTest>

namespace {

constexpr int Fake_Port = 9;
constexpr int Pty_Port = 203;

// A serial link open on a fake port.
struct Fake_Line {
    Stingy_Com_Port fake;
    Fake_Com_Ports installed{Fake_Port, fake};
    KVKommunikationsStruktur link = Serial_Link(Fake_Port);

    Fake_Line() { OpenComPort(link); }
    ~Fake_Line() { CloseComPort(link); }
};

QByteArray Frame(const QByteArray& data) {
    return Build_SNAP(SNAP_PC_Address, 1, SNAP_No_Ack, SNAP_EDM_Sum, data);
}

} // namespace

class Tst_Serial_Lines : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { Abort_Flag = 0; }

    void cts_that_does_not_come() {
        Fake_Line line;
        line.link.Handshake = 1;
        line.fake.cts_on = false;
        // The wait checks the time before Stop: only a clock that no load can run on lets Stop
        // come first.
        Stepping_Clock clock(100);

        QByteArray data = "old";
        qint32 ack = -1;
        QCOMPARE(SNAP_Print(line.link, "\x0E", SNAP_No_Ack), Link_No_CTS);
        QCOMPARE(SNAP_Read(line.link, data, ack), Link_No_CTS);
        QCOMPARE(SNAP_Read_All_Adr(line.link, data, ack), Link_No_CTS);
        QCOMPARE(data, QByteArray("old"));
        QCOMPARE(ack, -1);
        QVERIFY(line.fake.written.isEmpty());

        // Stop ends the write's wait, not the read's.
        Abort_Set stop;
        QCOMPARE(SNAP_Print(line.link, "\x0E", SNAP_No_Ack), Link_Aborted);
        QCOMPARE(SNAP_Read(line.link, data, ack), Link_No_CTS);

        line.fake.cts_on = true;
        Abort_Flag = 0;
        QCOMPARE(SNAP_Print(line.link, "\x0E", SNAP_No_Ack), Link_OK);
        QCOMPARE(line.fake.written, Frame("\x0E"));
    }

    void a_modem_without_carrier_is_dialled_before_each_transfer() {
        Fake_Line line;
        line.link.Modem = 1;
        line.link.Redials = 0;
        line.link.RedialPause = 0;
        line.link.ConnectTimeOut = 5;
        Put_Text(line.link.DialCommand, QStringLiteral("ATDT"));
        Put_Text(line.link.Phone, QStringLiteral("555"));
        Modem_Responder modem;
        modem.answer("ATD", {"NO CARRIER", "NO CARRIER", "CONNECT 9600"});
        modem.attach(line.fake);
        Modem_Window_Hook window;
        Fast_Clock fast(50);

        QByteArray data = "old";
        qint32 ack = -1;
        QCOMPARE(SNAP_Print(line.link, "\x0E", SNAP_No_Ack), Link_No_Carrier);
        QCOMPARE(SNAP_Read(line.link, data, ack), Link_No_Carrier);
        QCOMPARE(data, QByteArray("old"));
        QCOMPARE(window.shown, 2);
        QCOMPARE(modem.commands.count("ATDT555"), 2);

        // The third dialling connects, and the frame follows the dial text on the line.
        QByteArray sent;
        modem.on_data = [&sent](Fake_Com_Port&, const QByteArray& bytes) { sent += bytes; };
        QCOMPARE(SNAP_Print(line.link, "\x0E", SNAP_No_Ack), Link_OK);
        QCOMPARE(sent, Frame("\x0E"));
        QCOMPARE(window.shown, 3);
        QCOMPARE(window.closed, 3);

        // With the carrier there, no more dialling.
        QCOMPARE(SNAP_Print(line.link, "\x0E", SNAP_No_Ack), Link_OK);
        QCOMPARE(window.shown, 3);
    }

    void short_and_failing_writes_data() {
        QTest::addColumn<int>("take");
        QTest::addColumn<bool>("abort");
        QTest::addColumn<int>("code");
        QTest::addColumn<QList<int>>("sizes"); // what each write was asked to take

        QTest::newRow("all at once") << 1000 << false << Link_OK << QList<int>{150};
        QTest::newRow("100 of 150, then the rest")
            << 100 << false << Link_OK << QList<int>{150, 50};
        QTest::newRow("write error") << -1 << false << Link_Write_Failed << QList<int>{150};
        QTest::newRow("stopped after a partial write")
            << 100 << true << Link_Aborted << QList<int>{150};
    }

    void short_and_failing_writes() {
        QFETCH(int, take);
        QFETCH(bool, abort);
        QFETCH(int, code);
        QFETCH(QList<int>, sizes);

        Fake_Line line;
        line.fake.take = take;
        Stepping_Clock clock(100);       // the pause between two writes never runs out the time
        const QByteArray data(140, 'd'); // a frame of 150 bytes with its length word
        QCOMPARE(Frame(data).size(), 150);
        if (abort)
            Abort_Flag = 1;
        QCOMPARE(SNAP_Print(line.link, data, SNAP_No_Ack), code);
        QCOMPARE(line.fake.write_sizes, sizes);
        if (code == Link_OK)
            QCOMPARE(line.fake.written, Frame(data));
    }

    void data_longer_than_a_frame_carries_is_not_sent() {
        Fake_Line line;
        QCOMPARE(SNAP_Print(line.link, QByteArray(65536, 'd'), SNAP_No_Ack), Link_Write_Failed);
        QVERIFY(line.fake.write_sizes.isEmpty());
    }

    void a_write_that_never_finishes() {
        Fake_Line line;
        line.fake.take = 0;
        Stepping_Clock clock(300); // a time-out of 1 s leaves room for more than one try
        QCOMPARE(SNAP_Print(line.link, "\x0E", SNAP_No_Ack), Link_Write_Failed);
        QVERIFY(line.fake.write_sizes.size() > 1);
        QCOMPARE(COMPrint_Modem(line.link, "ATZ\r"), Link_Write_Failed);
    }

    void raw_modem_texts() {
        Fake_Line line;
        QCOMPARE(COMPrint_Modem(line.link, QByteArray()), Link_OK);
        QVERIFY(line.fake.write_sizes.isEmpty());
        QCOMPARE(COMPrint_Modem(line.link, "ATZ\r"), Link_OK);
        QCOMPARE(line.fake.written, QByteArray("ATZ\r"));
    }

    void a_line_that_has_gone_fails_the_write() {
        auto pty = std::make_unique<Pty_Pair>();
        QVERIFY2(pty->ok(), qPrintable(pty->error()));
        Env_Var device("KORVEL_COM203", pty->a());
        KVKommunikationsStruktur link = Serial_Link(Pty_Port);
        QCOMPARE(OpenComPort(link), Pty_Port);
        pty.reset(); // socat ends: the pseudo-terminal hangs up

        Fast_Clock fast(50);
        QCOMPARE(SNAP_Print(link, "\x0E", SNAP_No_Ack), Link_Write_Failed);
        CloseComPort(link);
    }
};

QTEST_GUILESS_MAIN(Tst_Serial_Lines)
#include "tst_serial_lines.moc"
