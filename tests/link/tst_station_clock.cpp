// The clock and identity commands: times as the logger counts them, setting the clock over TCP,
// a serial line and a modem, the identity there and back, and the station number at address 0.
#include "link/block_commands.h"
#include "link/clock_commands.h"
#include "link/link_codes.h"
#include "link/snap_codec.h"
#include "modem-responder/modem_responder.h"
#include "platform/dates.h"
#include "platform/services.h"
#include "records/cfg_conventions.h"
#include "records/identity_block.h"
#include "support/pty_pair.h"
#include "tst_station_fixture.h"

#include <QtEndian>
#include <QtTest>
#include <cmath>
#include <cstring>
#include <optional>

namespace {

constexpr int Clock_Factor = 50;
constexpr int Pty_Port = 202;
constexpr int Modem_Port = 12;

// Whole seconds between two dates.
qint64 Seconds_Between(double from, double to) {
    return std::llround((to - from) * 86400);
}

// Both clocks tick in whole seconds, so a clock set some seconds off reads back as up to two
// seconds less off, depending on where the second boundaries fall (one between sending the time
// and the logger taking it, one between reading it back and comparing). Cases that must pass lie
// within the tolerance of 3 s even then; cases that must fail lie at least 2 s beyond it.

// The simulator on a pseudo-terminal and an open serial link to it.
struct Serial_Sim {
    Pty_Pair pty;
    std::optional<Env_Var> device;
    std::optional<Logger_Sim_Process> sim;
    KVKommunikationsStruktur link = Serial_Link(Pty_Port, 3);
    QString problem;

    Serial_Sim() {
        if (!pty.ok()) {
            problem = pty.error();
            return;
        }
        device.emplace("KORVEL_COM202", pty.a());
        sim.emplace(QStringList{"--serial", pty.b(), "--address", QString::number(Sim_Address)});
        if (!sim->ok()) {
            problem = sim->error();
            return;
        }
        link.Address = Sim_Address;
        link.Retries = 5;
        if (OpenComPort(link) != link.ComPort)
            problem = QStringLiteral("the serial link did not open");
    }
    ~Serial_Sim() {
        if (problem.isEmpty())
            CloseComPort(link);
    }
};

// A logger behind a modem on the fake port: it takes the clock and reads it back off by some
// seconds.
struct Modem_Logger {
    Fake_Com_Port fake;
    Fake_Com_Ports installed{Modem_Port, fake};
    KVKommunikationsStruktur link = Serial_Link(Modem_Port, 1);
    Modem_Responder modem;
    QByteArray buffer;
    quint32 clock = 0;
    qint64 off = 0;
    int frames = 0;

    Modem_Logger() {
        link.Modem = 1;
        link.Address = Sim_Address;
        link.Retries = 0;
        Put_Text(link.InitString[0], QStringLiteral("AT"));
        Put_Text(link.DialCommand, QStringLiteral("ATDT"));
        Put_Text(link.Phone, QStringLiteral("0301234"));
        link.ConnectTimeOut = 5;
        link.RedialPause = 1;
        OpenComPort(link);
        modem.attach(fake);
        modem.on_data = [this](Fake_Com_Port& port, const QByteArray& bytes) {
            buffer += bytes;
            quint16 source = 0, destination = 0;
            qint32 ack = 0;
            QByteArray data;
            while (Decode_SNAP_Record(buffer, source, destination, ack, data) == 1) {
                buffer.remove(0, SNAP_Frame_Length(buffer));
                ++frames;
                port.feed(Answer(data));
            }
        };
    }
    ~Modem_Logger() { CloseComPort(link); }

    QByteArray Answer(const QByteArray& request) {
        QByteArray reply;
        qint32 ack = SNAP_No_Ack;
        if (request.startsWith('\x0D')) {
            clock = static_cast<quint32>(qFromLittleEndian<quint32>(request.constData() + 1) + off);
            ack = SNAP_Ack;
        } else {
            reply.resize(4);
            qToLittleEndian(clock, reply.data());
        }
        return Build_SNAP(Sim_Address, SNAP_PC_Address, ack, SNAP_EDM_Sum, reply);
    }
};

IdentitatBlock Identity(const char* serial) {
    IdentitatBlock block{};
    Text_To_Logger(block.Bezeichnung, sizeof block.Bezeichnung, "KORVEL RQ70", Trim::None);
    Text_To_Logger(block.Seriennummer, sizeof block.Seriennummer, serial, Trim::Blanks);
    block.Datum = 45357;
    Text_To_Logger(block.Kommentar, sizeof block.Kommentar, "Mast Nord", Trim::None);
    Close_Block(block);
    return block;
}

} // namespace

class Tst_Station_Clock : public QObject {
    Q_OBJECT

private slots:
    void init() { Init_Unix_Epoch(); }
    void cleanup() { Abort_Flag = 0; }

    void snap_times_data() {
        QTest::addColumn<double>("date");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("one second after 1970")
            << Date_Serial_Time(1970, 1, 1, 0, 0, 1) << QByteArray::fromHex("01000000");
        QTest::newRow("2000") << Date_Serial(2000, 1, 1) << QByteArray::fromHex("80436d38");
        QTest::newRow("a half second rounds to even")
            << Date_Serial(2000, 1, 1) + 0.5 / 86400 << QByteArray::fromHex("80436d38");
    }
    void snap_times() {
        QFETCH(double, date);
        QFETCH(QByteArray, bytes);
        QCOMPARE(Date_To_SNAP_Time(date), bytes);
        QCOMPARE(Format_Date(SNAP_Time_To_Date(bytes), "YYYY-MM-DD HH:NN:SS"),
                 Format_Date(date, "YYYY-MM-DD HH:NN:SS"));
    }

    void a_short_time_reads_its_missing_bytes_as_zero() {
        QCOMPARE(SNAP_Time_To_Date(QByteArray::fromHex("80436d")), Unix_To_Date(0x006D4380));
        QCOMPARE(SNAP_Time_To_Date(QByteArray()), Unix_To_Date(0));
    }

    void mean_value_times_data() {
        QTest::addColumn<QString>("time");
        QTest::addColumn<int>("interval");
        QTest::addColumn<QString>("moved");
        QTest::newRow("on the interval") << "10:45:00" << 15 << "10:45:00";
        QTest::newRow("seconds stay") << "10:46:10" << 15 << "11:00:10";
        QTest::newRow("5 minutes") << "10:03:30" << 5 << "10:05:30";
        QTest::newRow("full hour, next day") << "23:01:00" << 60 << "00:00:00";
        QTest::newRow("7 is no interval") << "10:46:10" << 7 << "10:46:10";
        QTest::newRow("1 minute") << "10:46:10" << 1 << "10:46:10";
    }
    void mean_value_times() {
        QFETCH(QString, time);
        QFETCH(int, interval);
        QFETCH(QString, moved);
        const QStringList parts = time.split(':');
        const double date =
            Date_Serial_Time(2024, 3, 5, parts[0].toInt(), parts[1].toInt(), parts[2].toInt());
        const qint32 seconds = Date_To_Unix(date);
        QCOMPARE(Format_Date(DX_ClockDate_MW(seconds, interval), "HH:NN:SS"), moved);
    }

    void setting_the_clock_over_tcp_data() {
        QTest::addColumn<int>("set_error"); // seconds the logger's clock lands off
        QTest::addColumn<int>("retries");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("tries");
        QTest::newRow("3 s ahead") << 3 << 5 << 1 << 1;
        QTest::newRow("1 s behind") << -1 << 5 << 1 << 1;
        QTest::newRow("6 s ahead on every try") << 6 << 1 << 0 << 2;
        QTest::newRow("6 s behind") << -6 << 0 << 0 << 1;
        QTest::newRow("62 s off") << 62 << 0 << 0 << 1;
    }
    void setting_the_clock_over_tcp() {
        QFETCH(int, set_error);
        QFETCH(int, retries);
        QFETCH(int, result);
        QFETCH(int, tries);

        Station_Sim line;
        QVERIFY2(line.ok(), qPrintable(line.error()));
        QVERIFY(line.control(QStringLiteral("clock-set-error %1").arg(set_error)));
        line.link.Retries = retries;
        const double target = Date_Serial_Time(2031, 7, 14, 9, 30, 0);
        const double before = Date_Now();
        QCOMPARE(DX_SetClock(line.link, target), result);

        // Each try: the time acknowledged, then read back.
        QList<int> expected;
        for (int i = 0; i < tries; ++i)
            expected << 13 << 14;
        QCOMPARE(line.codes(2 * tries), expected);
        const QList<QByteArray> requests = line.requests(2 * tries);
        QCOMPARE(requests[0].size(), 5);

        // The time sent and the clock read back run ahead of the target by the whole seconds
        // that passed, never more.
        double clock = 0;
        QCOMPARE(DX_GetClock(line.link, clock), 1);
        const qint64 passed = Seconds_Between(before, Date_Now());
        const qint64 sent_ahead = Seconds_Between(target, SNAP_Time_To_Date(requests[0].mid(1)));
        QVERIFY2(sent_ahead >= 0 && sent_ahead <= passed, qPrintable(QString::number(sent_ahead)));
        const qint64 clock_ahead = Seconds_Between(target, clock) - set_error;
        QVERIFY2(clock_ahead >= 0 && clock_ahead <= passed,
                 qPrintable(QString::number(clock_ahead)));
    }

    // The waits over TCP dispatch messages: the first after the time went out, once the logger
    // has taken it, sets the logger right, so the clock read back is 6 s off once, and the next
    // try is confirmed. (The first dispatch of all comes before the try.)
    void a_clock_off_is_sent_again() {
        Station_Sim line;
        QVERIFY2(line.ok(), qPrintable(line.error()));
        QVERIFY(line.control("clock-set-error 6"));
        bool corrected = false;
        int dispatches = 0;
        const Scoped_Service pump(Pump_Service(), [&] {
            if (++dispatches == 2 && line.sim.received(1).size() == 1)
                corrected = line.control("clock-set-error 0");
        });
        const double target = Date_Serial_Time(2031, 7, 14, 9, 30, 0);
        QCOMPARE(DX_SetClock(line.link, target), 1);
        QVERIFY(corrected);
        QCOMPARE(line.codes(4), (QList<int>{13, 14, 13, 14}));
    }

    // Over TCP a stop asked for during a try does not cut it short: the try reads its
    // acknowledgement and the clock back. Confirmed, the clock is set; read back off, no further
    // try goes out.
    void a_stop_during_a_tcp_try_data() {
        QTest::addColumn<int>("set_error");
        QTest::addColumn<int>("result");
        QTest::newRow("the clock taken") << 0 << 1;
        QTest::newRow("the clock read back off") << 6 << 0;
    }
    void a_stop_during_a_tcp_try() {
        QFETCH(int, set_error);
        QFETCH(int, result);
        Station_Sim line;
        QVERIFY2(line.ok(), qPrintable(line.error()));
        QVERIFY(line.control(QStringLiteral("clock-set-error %1").arg(set_error)));
        line.link.Retries = 5;
        // The first dispatch comes before the try; the second, once the time is sent, stops.
        int dispatches = 0;
        const Scoped_Service pump(Pump_Service(), [&] {
            if (++dispatches == 2)
                Abort_Flag = 1;
        });
        QCOMPARE(DX_SetClock(line.link, Date_Serial_Time(2031, 7, 14, 9, 30, 0)), result);
        QVERIFY(dispatches >= 2);
        // A request of the test's own after it: nothing else came between.
        Abort_Flag = 0;
        double clock = 0;
        QCOMPARE(DX_GetClock(line.link, clock), 1);
        QCOMPARE(line.codes(3), (QList<int>{13, 14, 14}));
    }

    void setting_the_clock_over_a_serial_line() {
        Serial_Sim line;
        QVERIFY2(line.problem.isEmpty(), qPrintable(line.problem));
        const double target = Date_Serial_Time(2031, 7, 14, 9, 30, 0);
        {
            // The serial variant stops on Abort_Flag before it sends anything.
            Abort_Set stop;
            QCOMPARE(DX_SetClock(line.link, target), 0);
        }
        QCOMPARE(line.sim->control("clock-set-error -1"), QStringLiteral("ok"));
        QCOMPARE(DX_SetClock(line.link, target), 1);
        QCOMPARE(line.sim->control("clock-set-error 6"), QStringLiteral("ok"));
        line.link.Retries = 0;
        QCOMPARE(DX_SetClock(line.link, target), 0);
        // Nothing from the stopped call; then set and read back, twice.
        const QStringList received = line.sim->received(4);
        QCOMPARE(received.size(), 4);
        for (int i = 0; i < 4; ++i) {
            const QString expected = i % 2 == 0 ? " ack 1 data 0d" : " ack 0 data 0e";
            QVERIFY2(received[i].contains(expected), qPrintable(received[i]));
        }
    }

    void over_a_modem_data() {
        QTest::addColumn<QByteArray>("dial_answer");
        QTest::addColumn<int>("off");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("frames");
        QTest::newRow("no connection") << QByteArray("NO CARRIER") << 0 << Link_Dial_Failed << 0;
        QTest::newRow("9 s off is within a modem's tolerance")
            << QByteArray("CONNECT 9600") << 9 << 1 << 2;
        QTest::newRow("13 s off is not") << QByteArray("CONNECT 9600") << 13 << 0 << 2;
    }
    void over_a_modem() {
        QFETCH(QByteArray, dial_answer);
        QFETCH(int, off);
        QFETCH(int, result);
        QFETCH(int, frames);

        Modem_Logger logger;
        logger.off = off;
        logger.modem.answer("ATD", {dial_answer});
        Fast_Clock fast(Clock_Factor);
        QCOMPARE(DX_SetClock(logger.link, Date_Serial_Time(2031, 7, 14, 9, 30, 0)), result);
        QCOMPARE(logger.frames, frames);
    }

    void identity_there_and_back() {
        Station_Sim line;
        QVERIFY2(line.ok(), qPrintable(line.error()));
        const IdentitatBlock sent = Identity("A-4711");
        Stepping_Clock stepping(Sim_Clock_Step); // the pause before the restart
        QCOMPARE(DX_Set_Identitat(line.link, sent), 1);
        QCOMPARE(line.codes(2), (QList<int>{1, 0}));

        IdentitatBlock back{};
        QCOMPARE(DX_Get_Identitat(line.link, back), 1);
        QCOMPARE(std::memcmp(&back, &sent, sizeof sent), 0);
        QCOMPARE(Check_CFG_Checksum(Block_Bytes(back)), 1);

        // Taken but not restarted: a failure, though the logger has the new identity.
        QVERIFY(line.control("refuse 0"));
        line.link.Retries = 0;
        const IdentitatBlock second = Identity("B-0815");
        QCOMPARE(DX_Set_Identitat(line.link, second), 0);
        QCOMPARE(DX_Get_Identitat(line.link, back), 1);
        QCOMPARE(std::memcmp(&back, &second, sizeof second), 0);

        // A short reply leaves the block as it was.
        QVERIFY(line.control("code-reply 2 " + Hex(QByteArray(100, 'x'))));
        QCOMPARE(DX_Get_Identitat(line.link, back), 0);
        QCOMPARE(std::memcmp(&back, &second, sizeof second), 0);
    }

    void the_station_number_comes_from_address_0() {
        Station_Sim line;
        QVERIFY2(line.ok(), qPrintable(line.error()));
        line.link.Address = 12;
        qint32 number = -1;
        QCOMPARE(DX_Get_StationsNummer(line.link, number), 1);
        QCOMPARE(number, qint32(Sim_Address));
        QCOMPARE(line.link.Address, 0);
        QVERIFY(line.sim.received(1).first().contains(" to 0000 "));

        // A reply that is not a station block gives nothing.
        QVERIFY(line.control("code-reply 4 " + Hex(QByteArray(100, '\x01'))));
        number = -1;
        QCOMPARE(DX_Get_StationsNummer(line.link, number), 0);
        QCOMPARE(number, -1);
    }
};

QTEST_GUILESS_MAIN(Tst_Station_Clock)
#include "tst_station_clock.moc"
