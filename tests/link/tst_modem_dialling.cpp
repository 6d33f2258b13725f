// Dialling through the modem responder on the fake port: connect, busy and redial, the time-out
// texts, the GSM registration, Stop, and writes that fail.
#include "link/link_codes.h"
#include "link/link_open.h"
#include "link/modem_dialling.h"
#include "link_fixtures.h"
#include "modem-responder/modem_responder.h"
#include "platform/services.h"

#include <QtTest>

#include <optional>

namespace {

constexpr int Fake_Port = 11;

// An open serial link to a modem without carrier, with short record times.
struct Modem_Line {
    Stingy_Com_Port fake;
    Fake_Com_Ports installed{Fake_Port, fake};
    KVKommunikationsStruktur link = Serial_Link(Fake_Port);
    Modem_Responder modem;
    Modem_Window_Hook window;

    Modem_Line() {
        link.Modem = 1;
        Put_Text(link.InitString[0], QStringLiteral("  AT S0=0 &D2 X3 E0"));
        Put_Text(link.DialCommand, QStringLiteral("ATDT"));
        Put_Text(link.Phone, QStringLiteral("0301234"));
        link.InitPause = 0;
        link.ConnectTimeOut = 5;
        link.RedialPause = 1;
        link.Redials = 0;
        OpenComPort(link);
        fake.dtr_log.clear();
        modem.attach(fake);
    }
    ~Modem_Line() { CloseComPort(link); }

    qint32 dial() {
        qint32 result = 0;
        ModemAnwahl(link, result);
        return result;
    }
    int shown(const QString& prefix) const { return window.texts.filter(prefix).size(); }
};

const QByteArray Init_Text("AT S0=0 &D2 X3 E0");
const QByteArray Dial_Text("ATDT0301234");

} // namespace

class Tst_Modem_Dialling : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { Abort_Flag = 0; }

    void a_carrier_needs_no_dialling() {
        Modem_Line line;
        line.fake.dcd_on = true;
        QCOMPARE(line.dial(), 1);
        QVERIFY(line.fake.dtr_log.isEmpty());
        QCOMPARE(line.window.shown, 0);
        QVERIFY(line.fake.written.isEmpty());
    }

    void connect_after_the_initialisation() {
        Modem_Line line;
        Fast_Clock fast(50);
        Abort_Flag = 1; // a stop left over from before does not stop the dialling
        QCOMPARE(line.dial(), 1);

        QCOMPARE(line.modem.commands, (QList<QByteArray>{Init_Text, Dial_Text}));
        QCOMPARE(line.window.shown, 1);
        QCOMPARE(line.window.closed, 1);
        // Hang-up pulse, then DTR raised for the initialisation.
        QCOMPARE(line.fake.dtr_log, (QList<bool>{false, true, true}));
        const QStringList expected = {"AT S0=0 &D2 X3 E0<CR>", "<CR><LF>OK<CR><LF>",
                                      "ATDT0301234<CR>", "Timeout in 4 sec",
                                      "<CR><LF>CONNECT 9600<CR><LF>"};
        for (const QString& text : expected)
            QVERIFY2(line.window.texts.contains(text), qPrintable(line.window.texts.join(" | ")));
        QCOMPARE(line.shown("Redialing in"), 0);
    }

    void attempts_data() {
        QTest::addColumn<QList<QByteArray>>("answers");
        QTest::addColumn<int>("redials");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("dials");
        QTest::addColumn<int>("countdowns");

        QTest::newRow("busy, no redial: one countdown all the same")
            << QList<QByteArray>{"BUSY"} << 0 << 0 << 1 << 1;
        QTest::newRow("no carrier three times")
            << QList<QByteArray>{"NO CARRIER"} << 2 << 0 << 3 << 3;
        QTest::newRow("busy, busy, connect")
            << QList<QByteArray>{"BUSY", "BUSY", "CONNECT 2400"} << 3 << 1 << 3 << 2;
        QTest::newRow("lower case connect")
            << QList<QByteArray>{"connect 9600"} << 0 << 1 << 1 << 0;
        QTest::newRow("negative redials: one attempt")
            << QList<QByteArray>{"NO ANSWER"} << -2 << 0 << 1 << 1;
        QTest::newRow("error, dialtone, blacklisted")
            << QList<QByteArray>{"ERROR", "NO DIALTONE", "BLACKLISTED"} << 2 << 0 << 3 << 3;
    }

    void attempts() {
        QFETCH(QList<QByteArray>, answers);
        QFETCH(int, redials);
        QFETCH(int, result);
        QFETCH(int, dials);
        QFETCH(int, countdowns);

        Modem_Line line;
        line.link.Redials = redials;
        line.modem.answer("ATD", answers);
        Fast_Clock fast(50);
        QCOMPARE(line.dial(), result);
        QCOMPARE(line.modem.commands.count(Dial_Text), dials);
        QCOMPARE(line.modem.commands.count(Init_Text), dials);
        // Each countdown starts at RedialPause.
        QCOMPARE(line.shown("Redialing in 1 sec"), countdowns);
        QCOMPARE(line.window.closed, 1);
    }

    // The countdown follows the wall clock's seconds. The time-out of 1 s takes 200 polls of at
    // least 10 ms each on this clock, so the wall clock's second turns before it runs out.
    void no_answer_runs_into_the_connect_time_out() {
        Modem_Line line;
        line.link.ConnectTimeOut = 1;
        line.link.RedialPause = 0;
        line.modem.answer("ATD", {"RING"}); // no answer word: the wait goes on
        Stepping_Clock clock(5);
        QCOMPARE(line.dial(), 0);
        QCOMPARE(line.window.texts.filter("Timeout in").first(),
                 QStringLiteral("Timeout in 0 sec"));
        QVERIFY2(line.window.texts.contains("Timeout in-1 sec"),
                 qPrintable(line.window.texts.join(" | ")));
        QVERIFY(!line.window.texts.contains("<CR><LF>RING<CR><LF>"));
    }

    void gsm_registration_data() {
        QTest::addColumn<QList<QByteArray>>("creg");
        QTest::addColumn<int>("asked");

        QTest::newRow("registered") << QList<QByteArray>{"+CREG: 0,1"} << 1;
        QTest::newRow("searching, roaming, registered")
            << QList<QByteArray>{"+CREG: 0,2", "+CREG: 0,5", "+CREG: 0,1"} << 3;
    }

    void gsm_registration() {
        QFETCH(QList<QByteArray>, creg);
        QFETCH(int, asked);

        Modem_Line line;
        line.link.GSM = 1;
        line.modem.answer("AT+CREG?", creg);
        Fast_Clock fast(50);
        QCOMPARE(line.dial(), 1);

        QList<QByteArray> expected = {Init_Text};
        for (int i = 0; i < asked; ++i)
            expected << "AT+CSQ"
                     << "AT+CREG?";
        expected << Dial_Text;
        QCOMPARE(line.modem.commands, expected);
        QVERIFY(line.window.texts.contains("AT+CREG?<CR>"));
        QVERIFY(line.window.texts.contains("<CR><LF>+CSQ: 18,99<CR><LF>"));
    }

    void stop_during_the_connect_wait() {
        Modem_Line line;
        line.link.Redials = 3;
        line.modem.answer("ATD", {""}); // silence
        line.window.on_status = [](const QString& text) {
            if (text.startsWith("Timeout in"))
                Abort_Flag = 1;
        };
        Fast_Clock fast(50);
        QCOMPARE(line.dial(), 0);
        QCOMPARE(line.modem.commands.count(Dial_Text), 1);
        // The countdown hangs up with the pulse, then the next attempt drops DTR for good.
        QCOMPARE(line.fake.dtr_log, (QList<bool>{false, true, true, false, true, false}));
        QCOMPARE(line.window.closed, 1);
    }

    // A Stop comes as a window message: each wait dispatches before it looks, so the dialling
    // ends at the next step, unless the step it runs in must come to its end.
    void stop_as_a_window_message_data() {
        QTest::addColumn<QString>("pressed_at"); // the status text on which Stop is pressed
        QTest::addColumn<bool>("gsm");
        QTest::addColumn<bool>("deferred");
        QTest::addColumn<QList<QByteArray>>("commands");
        QTest::addColumn<QList<bool>>("dtr");
        QTest::addColumn<int>("result");

        // Hang-up pulse, DTR raised for the initialisation, then dropped at the stop.
        const QList<bool> dropped = {false, true, true, false};
        QTest::newRow("initialisation answer") << "<CR><LF>OK<CR><LF>" << false << false
                                               << QList<QByteArray>{Init_Text} << dropped << 0;
        QTest::newRow("gsm registration") << "AT+CSQ<CR>" << true << false
                                          << QList<QByteArray>{Init_Text, "AT+CSQ"} << dropped << 0;
        QTest::newRow("redial countdown")
            << "Redialing in" << false << false << QList<QByteArray>{Init_Text, Dial_Text}
            << QList<bool>{false, true, true, false, true, false} << 0;
        QTest::newRow("deferred: dials to its end")
            << "<CR><LF>OK<CR><LF>" << false << true << QList<QByteArray>{Init_Text, Dial_Text}
            << QList<bool>{false, true, true} << 1;
    }
    void stop_as_a_window_message() {
        QFETCH(QString, pressed_at);
        QFETCH(bool, gsm);
        QFETCH(bool, deferred);
        QFETCH(QList<QByteArray>, commands);
        QFETCH(QList<bool>, dtr);
        QFETCH(int, result);

        Modem_Line line;
        line.link.GSM = gsm ? 1 : 0;
        line.link.Redials = 3;
        if (pressed_at.startsWith("Redialing"))
            line.modem.answer("ATD", {"BUSY"});
        bool pressed = false;
        line.window.on_status = [&pressed, pressed_at](const QString& text) {
            if (pressed || !text.startsWith(pressed_at))
                return;
            pressed = true;
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [] { Abort_Flag = 1; }, Qt::QueuedConnection);
        };
        Fast_Clock fast(50);
        std::optional<Stop_Deferred> to_its_end;
        if (deferred)
            to_its_end.emplace();
        QCOMPARE(line.dial(), result);
        QVERIFY(pressed);
        QCOMPARE(line.modem.commands, commands);
        QCOMPARE(line.fake.dtr_log, dtr);
        QCOMPARE(line.window.closed, 1);
    }

    void writes_that_fail_end_the_attempt_without_a_wait() {
        Modem_Line line;
        line.link.Redials = 1;
        line.fake.take = -1;
        Fast_Clock fast(50);
        QCOMPARE(line.dial(), 0);
        QCOMPARE(line.fake.write_sizes.size(), 4); // init and dial text, twice
        QCOMPARE(line.shown("Timeout in"), 0);
        QCOMPARE(line.shown("Redialing in"), 0);
        QCOMPARE(line.window.texts.count("ATDT0301234<CR>"), 2);
    }

    void a_text_the_port_takes_only_in_part() {
        Modem_Line line;
        line.link.TimeOut = 5;
        line.fake.take = 3;
        Stepping_Clock clock(500);
        QCOMPARE(V24ModemSenden(line.link, "AT&F\r"), Link_OK);
        QCOMPARE(line.fake.write_sizes, (QList<int>{5, 2}));

        line.fake.take = 0;
        QCOMPARE(V24ModemSenden(line.link, "AT&F\r"), Link_Write_Failed);

        // A Stop pressed meanwhile is seen after the first part.
        line.fake.take = 1;
        line.fake.write_sizes.clear();
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [] { Abort_Flag = 1; }, Qt::QueuedConnection);
        QCOMPARE(V24ModemSenden(line.link, "AT&F\r"), Link_Aborted);
        QCOMPARE(line.fake.write_sizes, QList<int>{5});
    }

    void answers_and_their_end_mark() {
        Modem_Line line;
        line.fake.feed("+CSQ: 18");
        // The wait checks the time before Stop: only a clock that no load can run on lets Stop
        // come first.
        Stepping_Clock clock(100);
        QByteArray answer = "old";
        QCOMPARE(V24ModemEmpfang(line.link, answer, "\r", 1), Link_No_End_Mark);
        QCOMPARE(answer, QByteArray("+CSQ: 18")); // what arrived stays
        line.fake.feed("OK\r\nrest");
        QCOMPARE(V24ModemEmpfang(line.link, answer, "\r", 1), Link_OK);
        QCOMPARE(answer, QByteArray("OK\r\nrest"));
        QCOMPARE(V24ModemEmpfang(line.link, answer, QByteArray(), 1), Link_No_End_Mark);
        Abort_Set stop;
        QCOMPARE(V24ModemEmpfang(line.link, answer, "\r", 1), Link_Aborted);
    }
};

QTEST_GUILESS_MAIN(Tst_Modem_Dialling)
#include "tst_modem_dialling.moc"
