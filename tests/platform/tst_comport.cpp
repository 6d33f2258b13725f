// The serial-port functions over pseudo-terminals and the fake port, and the port numbering.
#include "platform/comport/com_port_names.h"
#include "platform/comport/comport.h"
#include "support/env_var.h"
#include "support/fake_com_port.h"
#include "support/pty_pair.h"

#include <QDeadlineTimer>
#include <QSerialPort>
#include <QtTest>
#include <optional>

namespace {

// Used by the tests that run over a pseudo-terminal. It lies above 96, the last number with a
// fixed device name in device_names, and below 257, the first that cannot be overridden, so there
// only an environment variable can give it a device.
constexpr int Pty_Port = 200;

// Port 200 gives KORVEL_COM200, the variable that redirects that port number to another device
// path.
QByteArray Env_Name(int port) {
    return QByteArrayLiteral("KORVEL_COM") + QByteArray::number(port);
}

// Opens with 9600 baud, 8 data bits, parity code 1 (none), stop code 1 (one stop bit) and two
// buffers of 16384. The result is the port number itself, or a negative code on failure.
int Open(int port) {
    return ComOpen(QStringLiteral("COM"), port, 9600, 8, 1, 1, 16384, 16384);
}

// Bounded waits for bytes in flight through socat; the bound is generous, nothing is timed.
QByteArray Receive_Until(QSerialPort& peer, const QByteArray& tail) {
    // Collects until the bytes so far end with the tail. When 20 seconds pass first, it returns
    // what has arrived, so the caller's comparison fails and no test hangs. The tail must be the
    // last thing sent: with more bytes behind it in the same read, the loop runs on to the
    // deadline.
    QByteArray got;
    const QDeadlineTimer deadline(20000);
    while (!got.endsWith(tail) && !deadline.hasExpired()) {
        peer.waitForReadyRead(50);
        got += peer.readAll();
    }
    return got;
}

// Polls ComStatus until at least count bytes wait or 20 seconds are over. The status is read
// afresh for the result, so it can exceed count, and a caller comparing for equality also notices
// surplus bytes.
int Wait_For_Waiting(int handle, int count) {
    const QDeadlineTimer deadline(20000);
    while (ComStatus(handle) < count && !deadline.hasExpired())
        ComSleepMS(handle, 25);
    return ComStatus(handle);
}

// QSerialPort only queues on write, and without a running event loop the bytes move during
// waitForBytesWritten. True means the peer's queue is empty, not that the port has received
// anything, so callers still wait on the receiving side.
bool Send(QSerialPort& peer, const QByteArray& bytes) {
    peer.write(bytes);
    while (peer.bytesToWrite() > 0) {
        if (!peer.waitForBytesWritten(5000))
            return false;
    }
    return true;
}

} // namespace

// Drives the Com functions in two ways. Pseudo-terminal tests point a port number at one end of a
// pair through an environment variable and talk to it from the other end with a QSerialPort; the
// remaining device tests put a fake port behind the number and inspect or change its state
// directly. The variable or the fake has to be in place before the port is opened. The last tests
// check the mapping between port numbers and device names, which uses the same variables.
class Tst_Comport : public QObject {
    Q_OBJECT
private slots:
    // A failed check must not leave the port open for the next test.
    void cleanup() { ComClose(Pty_Port); }

    // ---- pseudo-terminals ---------------------------------------------------------------------

    void bytes_cross_a_pseudo_terminal_both_ways() {
        // End a becomes the device of the port under test, end b is opened directly as the peer.
        // Locals are destroyed in reverse order, so the peer closes before the pair goes away.
        Pty_Pair pty;
        QVERIFY2(pty.ok(), qPrintable(pty.error()));
        Env_Var port_device(Env_Name(Pty_Port).constData(), pty.a());
        QSerialPort peer(pty.b());
        QVERIFY(peer.open(QIODevice::ReadWrite));

        // The open sequence of a link: a line without modem lines must still pass it.
        const int h = Open(Pty_Port);
        QCOMPARE(h, Pty_Port);
        // Flow code 2 switches RTS/CTS off, as modem_lines shows on the fake.
        QCOMPARE(ComSetFlow(h, 2), 1);
        // A pseudo-terminal has no DTR line, so only a negative result counts as failure here; the
        // fake port must answer exactly 1.
        QVERIFY(ComSetDTR(h) >= 0);
        QCOMPARE(ComSetWriteTimeout(h, 5000), 1);

        // All 256 values include zero, CR, LF and the XON/XOFF characters, so newline translation
        // or software flow control on the line would alter or swallow some of them.
        QByteArray every_byte;
        for (int b = 0; b < 256; ++b)
            every_byte.append(static_cast<char>(b));
        QCOMPARE(ComWrite(h, every_byte.constData(), 256), 256);
        QCOMPARE(Receive_Until(peer, every_byte.right(8)), every_byte);

        // None of the 256 bytes may have been echoed back, and the count below starts from zero.
        QCOMPARE(ComStatus(h), 0);
        QVERIFY(Send(peer, "0123456789"));
        QCOMPARE(Wait_For_Waiting(h, 10), 10);
        char buffer[4096];
        // A read takes no more than asked for and leaves the rest waiting: 4 of 10 bytes, then 6.
        // The second read has room for 4096 and returns just the 6 that are there.
        QCOMPARE(ComRead(h, buffer, 4), 4);
        QCOMPARE(QByteArray(buffer, 4), QByteArray("0123"));
        QCOMPARE(ComStatus(h), 6);
        QCOMPARE(ComRead(h, buffer, sizeof buffer), 6);
        QCOMPARE(QByteArray(buffer, 6), QByteArray("456789"));
        QCOMPARE(ComStatus(h), 0);

        // The result is not checked, because this line has no DTR to drop.
        ComClearDTR(h);
        QCOMPARE(ComClose(h), 1);
        QVERIFY(ComStatus(h) <= 0);
        // Closed means free: the port opens again.
        QCOMPARE(Open(Pty_Port), Pty_Port);
        QCOMPARE(ComClose(Pty_Port), 1);
    }

    void a_write_that_runs_out_of_time_is_partial_and_drops_the_rest() {
        Pty_Pair pty;
        QVERIFY2(pty.ok(), qPrintable(pty.error()));
        Env_Var port_device(Env_Name(Pty_Port).constData(), pty.a());
        QSerialPort peer(pty.b());
        QVERIFY(peer.open(QIODevice::ReadWrite));
        const int h = Open(Pty_Port);
        QCOMPARE(h, Pty_Port);

        // Far more than the pseudo-terminals and socat hold while nobody reads the other end.
        QByteArray big(4 * 1024 * 1024, '\0');
        // The pattern is lower-case only, so the END sent later cannot occur inside it, and the
        // first 26 bytes are the alphabet in order.
        for (qsizetype i = 0; i < big.size(); ++i)
            big[i] = static_cast<char>('a' + i % 26);
        // 200 ms makes the write give up while the line is stuffed; the limit goes back to 5000
        // before END is written.
        QCOMPARE(ComSetWriteTimeout(h, 200), 1);
        const int written = ComWrite(h, big.constData(), static_cast<int>(big.size()));
        // Running out of time is reported as a count above zero and below 4194304, not as a
        // negative error.
        QVERIFY2(written > 0 && written < big.size(), qPrintable(QString::number(written)));

        // The unwritten rest must not follow later bytes.
        QByteArray received;
        // Reads until the line has been silent for 500 ms, so that the stuffed line has room for
        // END.
        while (peer.waitForReadyRead(500))
            received += peer.readAll();
        QCOMPARE(ComSetWriteTimeout(h, 5000), 1);
        QCOMPARE(ComWrite(h, "END", 3), 3);
        received += Receive_Until(peer, "END");
        QVERIFY(received.endsWith("END"));
        // At most the counted bytes plus the 3 of END may arrive; more would mean that the dropped
        // rest was sent after all. Fewer are accepted.
        QVERIFY2(received.size() <= written + 3, qPrintable(QString::number(received.size())));
        QVERIFY(received.startsWith(big.left(26)));
        QCOMPARE(ComClose(h), 1);
    }

    void a_write_to_a_line_that_went_away_fails() {
        // Held in an optional so that the pair can be destroyed in mid-test while the port is
        // still open.
        std::optional<Pty_Pair> pty(std::in_place);
        QVERIFY2(pty->ok(), qPrintable(pty->error()));
        Env_Var port_device(Env_Name(Pty_Port).constData(), pty->a());
        const int h = Open(Pty_Port);
        QCOMPARE(h, Pty_Port);
        pty.reset();
        // A vanished line gives a negative result, unlike a line held by CTS, where the write
        // returns 0. The port still counts as open afterwards, and closing it returns 1.
        QVERIFY(ComWrite(h, "lost", 4) < 0);
        QCOMPARE(ComClose(h), 1);
    }

    void a_missing_device_does_not_open() {
        // The directory is new and empty, so the path does not exist on whatever machine runs the
        // test.
        QTemporaryDir dir;
        Env_Var port_device(Env_Name(Pty_Port).constData(), dir.filePath(QStringLiteral("none")));
        const int h = Open(Pty_Port);
        QVERIFY(h < 0);
        // Closing the failed result and the port that never opened must be harmless, and the next
        // open must fail again.
        ComClose(h);
        ComClose(Pty_Port);
        QVERIFY(Open(Pty_Port) < 0);
    }

    // ---- handles and arguments ----------------------------------------------------------------

    void unknown_handles_are_harmless_data() {
        // None of the three is an open port: the code of a failed open, zero, and a number that no
        // test here opens.
        QTest::addColumn<int>("handle");
        QTest::newRow("failed open") << Com_No_Device;
        QTest::newRow("zero") << 0;
        QTest::newRow("never opened") << 57;
    }
    void unknown_handles_are_harmless() {
        QFETCH(int, handle);
        // The x bytes show whether a failed read touches the caller's buffer.
        char buffer[4] = {'x', 'x', 'x', 'x'};
        QVERIFY(ComWrite(handle, "abc", 3) < 0);
        QVERIFY(ComStatus(handle) <= 0);
        QVERIFY(ComRead(handle, buffer, 4) <= 0);
        QCOMPARE(QByteArray(buffer, 4), QByteArray("xxxx"));
        // Comparisons such as != 1 and < 0 leave the exact failure code open. Carrier and CTS must
        // be exactly 0 instead: for an unknown handle they read as a line that is off.
        QVERIFY(ComSetFlow(handle, 2) != 1);
        QVERIFY(ComSetDTR(handle) < 0);
        ComClearDTR(handle);
        QVERIFY(ComSetWriteTimeout(handle, 5000) != 1);
        QCOMPARE(ComCarrier(handle), 0);
        QCOMPARE(ComGetCTSStatus(handle), 0);
        ComClose(handle);
    }

    // Parity codes 1, 2, 3 stand for none, even, odd, and stop codes 1 and 2 for that many stop
    // bits. The one buffers value is passed for both buffer sizes.
    void settings_reach_the_device_data() {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<int>("baud");
        QTest::addColumn<int>("data_bits");
        QTest::addColumn<int>("code_1");
        QTest::addColumn<int>("code_2");
        QTest::addColumn<int>("buffers");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<int>("parity");
        QTest::addColumn<int>("stop_bits");
        const int none = static_cast<int>(Com_Parity::None);
        const int even = static_cast<int>(Com_Parity::Even);
        const int odd = static_cast<int>(Com_Parity::Odd);
        QTest::newRow("the link's line")
            << "COM" << 9600 << 8 << 1 << 1 << 16384 << true << none << 1;
        // A buffer size of 0 is accepted, while -1 in the last row is refused.
        QTest::newRow("even, 2 stop bits")
            << "COM" << 115200 << 7 << 2 << 2 << 0 << true << even << 2;
        // The prefix matches in lower case too, and 5 data bits is the lowest count accepted; 4
        // and 9 are refused below.
        QTest::newRow("odd") << "com" << 150 << 5 << 3 << 1 << 16384 << true << odd << 1;
        // In the refused rows the last two columns are fillers, because the test returns before it
        // compares them.
        QTest::newRow("other prefix") << "LPT" << 9600 << 8 << 1 << 1 << 16384 << false << 0 << 0;
        QTest::newRow("no baud") << "COM" << 0 << 8 << 1 << 1 << 16384 << false << 0 << 0;
        QTest::newRow("9 data bits") << "COM" << 9600 << 9 << 1 << 1 << 16384 << false << 0 << 0;
        QTest::newRow("4 data bits") << "COM" << 9600 << 4 << 1 << 1 << 16384 << false << 0 << 0;
        QTest::newRow("parity code 0") << "COM" << 9600 << 8 << 0 << 1 << 16384 << false << 0 << 0;
        QTest::newRow("parity code 4") << "COM" << 9600 << 8 << 4 << 1 << 16384 << false << 0 << 0;
        QTest::newRow("stop code 3") << "COM" << 9600 << 8 << 1 << 3 << 16384 << false << 0 << 0;
        QTest::newRow("negative buffer") << "COM" << 9600 << 8 << 1 << 1 << -1 << false << 0 << 0;
    }
    void settings_reach_the_device() {
        QFETCH(QString, prefix);
        QFETCH(int, baud);
        QFETCH(int, data_bits);
        QFETCH(int, code_1);
        QFETCH(int, code_2);
        QFETCH(int, buffers);
        QFETCH(bool, opens);
        // Port 5 leads to the fake while this object lives, so the line settings can be read back
        // from it.
        Fake_Com_Ports fakes{5};
        Fake_Com_Port& fake = fakes.port(5);
        const int h = ComOpen(prefix, 5, baud, data_bits, code_1, code_2, buffers, buffers);
        if (!opens) {
            // A refused argument must also leave the device closed.
            QVERIFY(h < 0);
            QVERIFY(!fake.is_open);
            return;
        }
        QCOMPARE(h, 5);
        QVERIFY(fake.is_open);
        QCOMPARE(fake.line.baud, baud);
        QCOMPARE(fake.line.data_bits, data_bits);
        // QTEST compares with the named data column directly, so parity and stop_bits need no
        // QFETCH.
        QTEST(static_cast<int>(fake.line.parity), "parity");
        QTEST(fake.line.stop_bits, "stop_bits");
        QCOMPARE(ComClose(h), 1);
        QVERIFY(!fake.is_open);
    }

    void a_port_opens_once_and_again_after_close_or_failure() {
        QTemporaryDir dir;
        // Points port 8 at a missing path, so its open fails even on a machine that has a real
        // eighth port.
        Env_Var real_device(Env_Name(8).constData(), dir.filePath(QStringLiteral("none")));
        {
            Fake_Com_Ports fakes{7};
            Fake_Com_Port& fake = fakes.port(7);
            // A failed open must not leave the number taken: the next open has to return 7 and not
            // Com_In_Use.
            fake.fail_open = true;
            const int failed = Open(7);
            QVERIFY(failed < 0);
            ComClose(failed);
            fake.fail_open = false;
            QCOMPARE(Open(7), 7);
            // The refused second open leaves the first one intact, so the close after it still
            // returns 1.
            QCOMPARE(Open(7), Com_In_Use);
            QCOMPARE(ComClose(7), 1);
            // Left open on purpose: the end of the scope has to close it.
            QCOMPARE(Open(7), 7);
            // A number that was not chosen stays a real port.
            QVERIFY(Open(8) < 0);
        }
        // The fakes closed their port and gave the numbers back to the real ports.
        Env_Var now_real(Env_Name(7).constData(), dir.filePath(QStringLiteral("none")));
        // Port 7 now resolves to a missing path. Were the closed fake still behind the number,
        // this open would succeed.
        QVERIFY(Open(7) < 0);
    }

    // ---- the modem lines on the fake port -----------------------------------------------------

    void modem_lines() {
        Fake_Com_Ports fakes{3};
        Fake_Com_Port& fake = fakes.port(3);
        const int h = Open(3);
        QCOMPARE(h, 3);

        // Both inputs are changed while the port is open, so each query has to read the current
        // state and not one kept from the open.
        fake.cts_on = false;
        QCOMPARE(ComGetCTSStatus(h), 0);
        fake.cts_on = true;
        QCOMPARE(ComGetCTSStatus(h), 1);
        fake.dcd_on = true;
        QCOMPARE(ComCarrier(h), 1);
        fake.dcd_on = false;
        QCOMPARE(ComCarrier(h), 0);

        // A modem hang-up: drop, then raise again.
        QCOMPARE(ComSetDTR(h), 1);
        QCOMPARE(ComClearDTR(h), 1);
        QCOMPARE(ComSetDTR(h), 1);
        // Exactly three entries: neither opening the port nor asking for CTS and carrier may
        // change DTR.
        QCOMPARE(fake.dtr_log, (QList<bool>{true, false, true}));

        // Flow code 0 switches RTS/CTS on, 2 switches it off, and 1 is refused.
        QCOMPARE(ComSetFlow(h, 0), 1);
        QVERIFY(fake.rts_cts);
        fake.cts_on = false;
        // With RTS/CTS on and CTS off nothing goes out, and the result is 0 and not an error.
        QCOMPARE(ComWrite(h, "held", 4), 0);
        QCOMPARE(ComSetFlow(h, 2), 1);
        QVERIFY(!fake.rts_cts);
        QVERIFY(ComSetFlow(h, 1) != 1);
        QCOMPARE(ComSetWriteTimeout(h, 5000), 1);
        QCOMPARE(fake.write_timeout_ms, 5000);
        QVERIFY(ComSetWriteTimeout(h, -1) != 1);
        QCOMPARE(ComClose(h), 1);
    }

    void an_answer_fed_on_write_is_read_back() {
        Fake_Com_Ports fakes{4};
        Fake_Com_Port& fake = fakes.port(4);
        // The hook sees the bytes of one write, not the whole text so far. "AT" ends without CR
        // and gets no answer; "Z\r" ends with CR and puts six bytes in the input before the status
        // is read.
        fake.on_write = [](Fake_Com_Port& port, const QByteArray& bytes) {
            if (bytes.endsWith('\r'))
                port.feed("\r\nOK\r\n");
        };
        const int h = Open(4);
        QCOMPARE(h, 4);
        QCOMPARE(ComWrite(h, "AT", 2), 2);
        QCOMPARE(ComStatus(h), 0);
        QCOMPARE(ComWrite(h, "Z\r", 2), 2);
        // The fake gathers both writes into one text.
        QCOMPARE(fake.written, QByteArray("ATZ\r"));
        QCOMPARE(ComStatus(h), 6);
        char buffer[16];
        QCOMPARE(ComRead(h, buffer, sizeof buffer), 6);
        QCOMPARE(QByteArray(buffer, 6), QByteArray("\r\nOK\r\n"));
        QCOMPARE(ComStatus(h), 0);
        QCOMPARE(ComClose(h), 1);
    }

    void sleep_dispatches_nothing() {
        // A queued call runs only when events are dispatched, so ran stays false if the sleep
        // merely blocks. The processEvents call then shows that the call really was pending, and
        // runs it while ran still exists.
        bool ran = false;
        QMetaObject::invokeMethod(
            this, [&ran] { ran = true; }, Qt::QueuedConnection);
        // Called with a TCP connection number as well: the handle does not matter.
        QCOMPARE(ComSleepMS(4711, 30), 0);
        QVERIFY(!ran);
        QCoreApplication::processEvents();
        QVERIFY(ran);
    }

    // ---- port numbering -----------------------------------------------------------------------

    void device_names_data() {
        // Three families of 32 follow each other: 1 to 32 are ttyS, 33 to 64 ttyUSB, 65 to 96
        // ttyACM, each counted from 0. So 64 is ttyUSB31, from 64 - 33. Other numbers have no
        // device unless overridden, which works up to 256.
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("override");
        QTest::addColumn<QString>("device");
        QTest::newRow("1") << 1 << QString() << "/dev/ttyS0";
        QTest::newRow("32") << 32 << QString() << "/dev/ttyS31";
        QTest::newRow("33") << 33 << QString() << "/dev/ttyUSB0";
        QTest::newRow("64") << 64 << QString() << "/dev/ttyUSB31";
        QTest::newRow("65") << 65 << QString() << "/dev/ttyACM0";
        QTest::newRow("96") << 96 << QString() << "/dev/ttyACM31";
        QTest::newRow("97") << 97 << QString() << QString();
        QTest::newRow("0") << 0 << QString() << QString();
        QTest::newRow("-1") << -1 << QString() << QString();
        QTest::newRow("overridden 3") << 3 << "/dev/pts/7"
                                      << "/dev/pts/7";
        QTest::newRow("overridden 256") << 256 << "/tmp/x/a"
                                        << "/tmp/x/a";
        QTest::newRow("257 not overridable") << 257 << "/tmp/x/a" << QString();
    }
    void device_names() {
#ifdef Q_OS_WIN
        QSKIP("Windows names ports COMn");
#endif
        QFETCH(int, n);
        QFETCH(QString, override);
        QFETCH(QString, device);
        // The variable is set only in rows with an override and lasts until the row ends, so it
        // does not leak into the next.
        std::optional<Env_Var> env;
        if (!override.isEmpty())
            env.emplace(Env_Name(n).constData(), override);
        QCOMPARE(Com_Port_Device(n), device);
        // Numbers with a device must also map back: 33 gives /dev/ttyUSB0, and that gives 33
        // again.
        if (!device.isEmpty())
            QCOMPARE(Com_Port_Number(device), n);
    }

    void port_numbers_data() {
        QTest::addColumn<QString>("device");
        QTest::addColumn<int>("n");
        // 33 is the first ttyUSB number, so ttyUSB5 is 33 + 5 = 38.
        QTest::newRow("ttyUSB5") << "/dev/ttyUSB5" << 38;
        // ttyS ends at 31; counting on would give 33, which belongs to ttyUSB0. Only the exact
        // spelling of a device name is recognised, so ttyS01 is not taken for ttyS1.
        QTest::newRow("past the family") << "/dev/ttyS32" << 0;
        QTest::newRow("leading zero") << "/dev/ttyS01" << 0;
        QTest::newRow("no number") << "/dev/ttyACM" << 0;
        QTest::newRow("without /dev") << "ttyS0" << 0;
        QTest::newRow("other device") << "/dev/pts/3" << 0;
        QTest::newRow("empty") << QString() << 0;
        // KORVEL_COM3=/dev/pts/7 and KORVEL_COM5=/dev/ttyS0 are set for these rows.
        QTest::newRow("override first") << "/dev/ttyS0" << 5;
        // ttyS2 would be number 3, but 3 now means /dev/pts/7, so no number leads to ttyS2 any
        // more.
        QTest::newRow("fixed name of an overridden number") << "/dev/ttyS2" << 0;
        QTest::newRow("override") << "/dev/pts/7" << 3;
    }
    void port_numbers() {
#ifdef Q_OS_WIN
        QSKIP("Windows names ports COMn");
#endif
        QFETCH(QString, device);
        // Both variables are set for every row. /dev/ttyS0 is the fixed name of 1 and the override
        // of 5, and the override wins.
        Env_Var com3("KORVEL_COM3", QStringLiteral("/dev/pts/7"));
        Env_Var com5("KORVEL_COM5", QStringLiteral("/dev/ttyS0"));
        QTEST(Com_Port_Number(device), "n");
    }
};

// Creates a QCoreApplication, which the queued call in sleep_dispatches_nothing needs, and no GUI,
// so the tests run without a display.
QTEST_GUILESS_MAIN(Tst_Comport)
#include "tst_comport.moc"
