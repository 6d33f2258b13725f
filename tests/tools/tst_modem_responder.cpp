// The modem responder on the fake serial port, met through the serial-port functions the way the
// link's dialling meets it.
#include "link/snap_codec.h"
#include "modem-responder/modem_responder.h"
#include "platform/comport/comport.h"
#include "support/fake_com_port.h"

#include <QtTest>

namespace {

constexpr int Modem_Port = 3;

// The fake ports must exist before this call. The tests expect the handle to equal the port
// number.
int Open() {
    return ComOpen(QStringLiteral("COM"), Modem_Port, 9600, 8, 1, 1, 16384, 16384);
}

// Writes a text and takes whatever the modem answered to it.
QByteArray Say(int handle, const QByteArray& text) {
    // There is no wait between writing and reading, so the modem must have queued its answer by
    // the time ComWrite returns.
    ComWrite(handle, text.constData(), static_cast<int>(text.size()));
    // A negative status would be no valid array size, so it counts as nothing waiting.
    QByteArray answer(qMax(ComStatus(handle), 0), '\0');
    ComRead(handle, answer.data(), static_cast<int>(answer.size()));
    return answer;
}

// Reads from the fake port itself, for the test that opens no handle through ComOpen.
QByteArray Take_All(Fake_Com_Port& port) {
    QByteArray bytes(port.bytes_waiting(), '\0');
    port.read(bytes.data(), static_cast<int>(bytes.size()));
    return bytes;
}

} // namespace

class Tst_Modem_Responder : public QObject {
    Q_OBJECT
private slots:
    // Follows one call through its states: refused dial, redial, data while connected, and
    // commands again after the carrier drops. The order matters, since each step relies on the
    // state the one before it left.
    void busy_then_connect_on_the_redial() {
        Fake_Com_Ports fakes{Modem_Port};
        Modem_Responder modem;
        // Each dial takes the next answer of the list, so the first ATDT gets BUSY and the second
        // CONNECT 9600.
        modem.answer("ATD", {"BUSY", "CONNECT 9600"});
        modem.attach(fakes.port(Modem_Port));
        QByteArray data_seen;
        modem.on_data = [&](Fake_Com_Port&, const QByteArray& bytes) { data_seen += bytes; };
        const int h = Open();
        QCOMPARE(h, Modem_Port);

        QCOMPARE(Say(h, "ATZ\r"), QByteArray("\r\nOK\r\n"));
        QCOMPARE(Say(h, "ATDT 0301234\r"), QByteArray("\r\nBUSY\r\n"));
        QCOMPARE(ComCarrier(h), 0);
        // A dial text that the port takes in two writes is still one command.
        QCOMPARE(Say(h, "ATDT 030"), QByteArray());
        // The CR completes the text begun by the write before, and only then does the modem
        // answer.
        QCOMPARE(Say(h, "1234\r"), QByteArray("\r\nCONNECT 9600\r\n"));
        QCOMPARE(ComCarrier(h), 1);
        // Commands are recorded without their CR, and the dial sent in two pieces appears once.
        // That makes three entries: the reset, the busy dial and the redial.
        QCOMPARE(modem.commands, QList<QByteArray>({"ATZ", "ATDT 0301234", "ATDT 0301234"}));

        // Connected, a frame holding CR bytes is data for the far end, not a command.
        const QByteArray frame = Build_SNAP(SNAP_PC_Address, 1, SNAP_Ack_Requested, SNAP_EDM_Sum,
                                            QByteArray::fromHex("0d0d0d0d0d"));
        QCOMPARE(Say(h, frame), QByteArray());
        QCOMPARE(data_seen, frame);
        // The count is still three although the frame held five CR bytes, each of which would have
        // ended a command before the connection.
        QCOMPARE(modem.commands.size(), 3);

        // Carrier lost: commands again.
        fakes.port(Modem_Port).dcd_on = false;
        QCOMPARE(Say(h, "AT\r"), QByteArray("\r\nOK\r\n"));
        QCOMPARE(ComClose(h), 1);
    }

    // Shows that a list of answers advances only with its own command: the signal query between
    // the two registration queries uses up neither of their answers.
    void gsm_registration_comes_after_searching() {
        Fake_Com_Ports fakes{Modem_Port};
        Modem_Responder modem;
        modem.answer("AT+CREG?", {"+CREG: 0,2", "+CREG: 0,1"});
        modem.attach(fakes.port(Modem_Port));
        const int h = Open();
        QCOMPARE(h, Modem_Port);

        QCOMPARE(Say(h, "AT+CSQ\r"), QByteArray("\r\n+CSQ: 18,99\r\n"));
        QCOMPARE(Say(h, "AT+CREG?\r"), QByteArray("\r\n+CREG: 0,2\r\n"));
        QCOMPARE(Say(h, "AT+CSQ\r"), QByteArray("\r\n+CSQ: 18,99\r\n"));
        QCOMPARE(Say(h, "AT+CREG?\r"), QByteArray("\r\n+CREG: 0,1\r\n"));
        // The last answer stays.
        QCOMPARE(Say(h, "AT+CREG?\r"), QByteArray("\r\n+CREG: 0,1\r\n"));
        // Only a connection raises the carrier; the answers to these queries leave it off.
        QCOMPARE(ComCarrier(h), 0);
        QCOMPARE(ComClose(h), 1);
    }

    // Each row gives the dial answers to set, the bytes written, the exact bytes expected back and
    // the carrier afterwards. The rows with the standard list set no answers and so show what the
    // modem does by itself.
    void answers_from_its_table_data() {
        QTest::addColumn<QList<QByteArray>>("dial_answers"); // empty: the default
        QTest::addColumn<QByteArray>("written");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("carrier");
        const QList<QByteArray> standard;
        QTest::newRow("no carrier") << QList<QByteArray>{"NO CARRIER"} << QByteArray("ATDT1\r")
                                    << QByteArray("\r\nNO CARRIER\r\n") << false;
        QTest::newRow("silence") << QList<QByteArray>{""} << QByteArray("ATDT1\r") << QByteArray()
                                 << false;
        // The carrier must come on whatever the case of the connect text, while the text itself
        // goes out as it was given.
        QTest::newRow("lower-case connect")
            << QList<QByteArray>{"connect 9600"} << QByteArray("ATDT1\r")
            << QByteArray("\r\nconnect 9600\r\n") << true;
        QTest::newRow("lower-case command")
            << standard << QByteArray("atdt1\r") << QByteArray("\r\nCONNECT 9600\r\n") << true;
        // Both commands are answered in the order written, each answer framed by its own CR LF
        // pairs, so two pairs meet in the middle.
        QTest::newRow("two commands in one write")
            << standard << QByteArray("ATE0\rAT+CSQ\r")
            << QByteArray("\r\nOK\r\n\r\n+CSQ: 18,99\r\n") << false;
        QTest::newRow("no CR yet") << standard << QByteArray("ATZ") << QByteArray() << false;
        // A line that does not begin with AT gets no answer at all, not even an error.
        QTest::newRow("not a command")
            << standard << QByteArray("HELLO\r") << QByteArray() << false;
    }
    // Writes straight to a fake port, without the serial-port functions, so a failing row points
    // at the responder or the fake port.
    void answers_from_its_table() {
        QFETCH(QList<QByteArray>, dial_answers);
        QFETCH(QByteArray, written);
        QFETCH(QByteArray, answer);
        QFETCH(bool, carrier);
        Fake_Com_Port port;
        Modem_Responder modem;
        if (!dial_answers.isEmpty())
            modem.answer("ATD", dial_answers);
        modem.attach(port);
        // The port must report every byte as taken, even where the modem stays silent.
        QCOMPARE(port.write(written.constData(), static_cast<int>(written.size())),
                 static_cast<int>(written.size()));
        QCOMPARE(Take_All(port), answer);
        QCOMPARE(port.dcd_on, carrier);
    }
};

// The guiless main creates a QCoreApplication, so the test runs without a display.
QTEST_GUILESS_MAIN(Tst_Modem_Responder)
#include "tst_modem_responder.moc"
