// The command frame against the logger simulator over TCP: every block there and back, the
// commands with a text, refusals, tries and pauses, and Abort_Flag.
#include "link/block_commands.h"
#include "link/clock_commands.h"
#include "link/link_codes.h"
#include "link/snap_codec.h"
#include "link/station_commands.h"
#include "link/value_records.h"
#include "link/value_requests.h"
#include "platform/dates.h"
#include "records/cfg_conventions.h"
#include "records/dac_settings.h"
#include "records/dv_block.h"
#include "records/kanal_block.h"
#include "records/kunde_block.h"
#include "records/nmea_settings.h"
#include "records/oc_settings.h"
#include "records/station_block.h"
#include "records/station_status_record.h"
#include "tst_station_fixture.h"

#include <QtTest>
#include <cstring>
#include <functional>

namespace {

// Changes a few bytes in the middle and closes the block again, so that the logger takes it.
template <class Block> Block Changed(const Block& block, char mark) {
    // The rest of the block stays as the logger gave it. XOR with a mark other than 0 alters every
    // one of the eight bytes whatever it held (0x00 with 0x5A becomes 0x5A, 0x5A becomes 0x00); a
    // mark of 0 would alter none. The block type must be plain bytes and at least 208 of them
    // long.
    Block changed = block;
    auto* bytes = reinterpret_cast<char*>(&changed);
    for (int i = 200; i < 208; ++i)
        bytes[i] = static_cast<char>(bytes[i] ^ mark);
    Close_Block(changed);
    return changed;
}

// Compares byte for byte, so reserved areas and checksums count too, not just the fields a caller
// would read.
template <class Block> bool Same(const Block& a, const Block& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Fetch, change, send, fetch again: the second fetch must hold what was sent.
template <class Block>
QString Round_Trip(KVKommunikationsStruktur& link,
                   const std::function<qint32(KVKommunikationsStruktur&, const Block&)>& set,
                   const std::function<qint32(KVKommunikationsStruktur&, Block&)>& get) {
    // The result is a fault text, and an empty one means success. A passing trip costs three
    // requests on the wire, fetch, send and fetch, and the changed block stays in the logger
    // afterwards.
    Block original{};
    if (get(link, original) != 1)
        return QStringLiteral("first fetch failed");
    const Block sent = Changed(original, 0x5A);
    // Without a real change the last comparison would hold even if the send had been ignored.
    if (Same(sent, original))
        return QStringLiteral("the change changed nothing");
    if (set(link, sent) != 1)
        return QStringLiteral("send failed");
    // A fresh block, so that nothing left from the first fetch or from the sent copy can make the
    // comparison succeed.
    Block back{};
    if (get(link, back) != 1)
        return QStringLiteral("second fetch failed");
    return Same(back, sent) ? QString() : QStringLiteral("fetched block differs from the sent one");
}

using Trip = std::function<QString(KVKommunikationsStruktur&)>;

// Wraps the typed pair of commands in a Trip, which no longer names the block type, so trips for
// different blocks fit in one list. The block type is given at the call.
template <class Block>
Trip Trip_Of(qint32 (*set)(KVKommunikationsStruktur&, const Block&),
             qint32 (*get)(KVKommunikationsStruktur&, Block&)) {
    return [set, get](KVKommunikationsStruktur& link) { return Round_Trip<Block>(link, set, get); };
}

// The channel commands take a third argument and so do not fit Trip_Of; the inner lambdas bind the
// channel to give Round_Trip the two-argument form. The channel is captured by value because the
// returned Trip outlives this call.
Trip Channel_Trip(qint32 channel) {
    return [channel](KVKommunikationsStruktur& link) {
        return Round_Trip<KanalBlock>(
            link,
            [channel](KVKommunikationsStruktur& l, const KanalBlock& b) {
                return DX_Set_Kanal(l, b, channel);
            },
            [channel](KVKommunikationsStruktur& l, KanalBlock& b) {
                return DX_Get_Kanal(l, b, channel);
            });
    };
}

// A request the logger refuses, run once.
struct Refused_Request {
    // Used twice: to tell the simulator which command to refuse, and as the code expected in its
    // list of received requests.
    int code;
    std::function<qint32(KVKommunikationsStruktur&)> run;
};

// Each command once with Abort_Flag set; the value it must return.
struct Aborted_Command {
    const char* name;
    std::function<qint32(KVKommunikationsStruktur&)> run;
    qint32 result;
};

} // namespace

// Qt Test runs each private slot as a test, with init and cleanup around every one and every data
// row; a slot ending in _data supplies the rows for its namesake. Each test starts its own
// simulator, so changed blocks, refusals and faults do not carry over to the next.
class Tst_Station_Commands : public QObject {
    Q_OBJECT

private slots:
    void init() { Init_Unix_Epoch(); }
    // A failed check leaves its test function at once, so the flag is cleared here, where a
    // failure cannot skip it and stop the commands of the next test.
    void cleanup() { Abort_Flag = 0; }

    void every_block_comes_back_as_sent() {
        Station_Sim line;
        QVERIFY2(line.ok(), qPrintable(line.error()));
        const QList<std::pair<const char*, Trip>> trips = {
            {"station", Trip_Of<Station_Block>(DX_Set_Station, DX_Get_Station)},
            {"switching outputs",
             Trip_Of<OC_Settings>(DX_Set_Open_Collector, DX_Get_Open_Collector)},
            {"NMEA", Trip_Of<NMEA_Settings>(DX_Set_NMEA, DX_Get_NMEA)},
            {"analog outputs", Trip_Of<DAC_Settings>(DX_Set_DAC, DX_Get_DAC)},
            {"DV", Trip_Of<DV_Block>(DX_Set_DV, DX_Get_DV)},
            {"customer", Trip_Of<Kunde_Block>(DX_Set_Kunde, DX_Get_Kunde)},
            {"channel 0", Channel_Trip(0)},
            {"channel 59", Channel_Trip(59)},
        };
        for (const auto& [name, trip] : trips) {
            const QString fault = trip(line.link);
            QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("%1: %2").arg(name, fault)));
        }
        // The channel goes as one byte between code and block: 59 is 0x3B.
        const QList<QByteArray> requests = line.requests(3 * trips.size());
        // Code 0x0A fetches a channel and is two bytes in all. Code 0x09 sends one: code, channel
        // and the 512 bytes of the block make 514.
        QVERIFY(requests.contains(QByteArray::fromHex("0a3b")));
        QVERIFY(std::any_of(requests.begin(), requests.end(), [](const QByteArray& r) {
            return r.startsWith(QByteArray::fromHex("093b")) && r.size() == 514;
        }));
    }

    void a_channel_outside_the_station_is_not_sent() {
        Station_Sim line;
        QVERIFY2(line.ok(), qPrintable(line.error()));
        KanalBlock block{};
        QCOMPARE(DX_Get_Kanal(line.link, block, 0), 1);
        const KanalBlock kept = block;
        // The values lie just outside 0 to 59 on both sides, and 256 is one that a single channel
        // byte would cut down to 0, so that it would reach channel 0 unnoticed.
        for (const qint32 channel : {-1, 60, 256}) {
            QCOMPARE(DX_Set_Kanal(line.link, block, channel), 0);
            QCOMPARE(DX_Get_Kanal(line.link, block, channel), 0);
        }
        QVERIFY(Same(block, kept));
        // The clock request is a marker: the logger must have seen just the first fetch (10) and
        // this one (14), so none of the six calls in the loop reached it.
        double clock = 0;
        QCOMPARE(DX_GetClock(line.link, clock), 1);
        QCOMPARE(line.codes(2), (QList<int>{10, 14}));
    }

    void a_block_request_needs_a_whole_block() {
        Station_Sim line;
        QVERIFY2(line.ok(), qPrintable(line.error()));
        Station_Block block{};
        QCOMPARE(DX_Get_Station(line.link, block), 1);
        const Station_Block kept = block;

        // 400 bytes fall short of the 512 of a station block, so the fetch must fail and leave the
        // caller's block untouched.
        QByteArray reply(400, 'x');
        QVERIFY(line.control("code-reply 4 " + Hex(reply)));
        QCOMPARE(DX_Get_Station(line.link, block), 0);
        QVERIFY(Same(block, kept));
        QCOMPARE(line.codes(2).size(), 2); // refused by its length, not tried again

        // A reply that is too long is taken, and its first 512 bytes are the block. The letters at
        // offsets 0 and 511 mark both ends, so a copy shifted by a byte or cut short would show.
        reply = QByteArray(600, 'y');
        reply[0] = 'a';
        reply[511] = 'z';
        QVERIFY(line.control("code-reply 4 " + Hex(reply)));
        QCOMPARE(DX_Get_Station(line.link, block), 1);
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(&block), sizeof block), reply.left(512));
    }

    void commands_with_a_text() {
        Station_Sim line;
        QVERIFY2(line.ok(), qPrintable(line.error()));
        // A value of the test's own, so that a command which changes the time-out for its own use
        // and does not put it back is noticed.
        line.link.TimeOut = 3;
        QCOMPARE(DX_Restart(line.link), 1);
        QCOMPARE(line.link.TimeOut, 3);
        QCOMPARE(DX_Terminate_KV(line.link), 1);
        QCOMPARE(line.link.TimeOut, 3);
        QCOMPARE(DX_Clear_CF(line.link), 1);
        QCOMPARE(DX_Write_CFG(line.link), 1);
        QCOMPARE(DX_Reset(line.link), 1);

        // In the order of the calls above. The restart code is a zero byte, at which a plain C
        // string would end, hence the explicit length of 8 (code and seven letters). The literal
        // after 0xCC is split because the C of CLEAR_SD would otherwise be read as another hex
        // digit.
        const QList<QByteArray> expected = {QByteArray("\x00RESTART", 8),
                                            QByteArray("\x1CTERMINATE"),
                                            QByteArray("\xCC"
                                                       "CLEAR_SD"),
                                            QByteArray("\xCD"), QByteArray("\xFFRESET")};
        // The text follows the code as it is, without length or terminator; ACK requested.
        QCOMPARE(line.requests(5), expected);
        for (const QString& received : line.sim.received(5))
            QVERIFY2(received.contains(" ack 1 "), qPrintable(received));

        // The time-out comes back also when every try failed.
        QVERIFY(line.control("refuse 0"));
        // One try only: the refused restart, code 0, then fails at once.
        line.link.Retries = 0;
        QCOMPARE(DX_Restart(line.link), 0);
        QCOMPARE(line.link.TimeOut, 3);
    }

    void tries_and_their_outcome_data() {
        QTest::addColumn<QStringList>("controls");
        QTest::addColumn<int>("retries");
        // Three outcomes are told apart: acknowledged, refused, and 0 when no answer came at all.
        QTest::addColumn<int>("ack"); // of DX_SendKonfiguration
        QTest::addColumn<int>("packets");

        // Retries count the tries after the first, so 2 retries give 3 packets when none succeeds.
        QTest::newRow("refused every time") << QStringList{"refuse 3"} << 2 << SNAP_Nak << 3;
        QTest::newRow("refused, negative retries: one packet")
            << QStringList{"refuse 3"} << -1 << SNAP_Nak << 1;
        // The fault swallows one reply only; the second try is acknowledged and the other four
        // retries go unused.
        QTest::newRow("unanswered, then acknowledged")
            << QStringList{"fault no-reply"} << 5 << SNAP_Ack << 2;
        QTest::newRow("never answered") << QStringList{"fault no-reply:3"} << 2 << 0 << 3;
        QTest::newRow("never answered, no retries") << QStringList{"fault no-reply"} << 0 << 0 << 1;
    }

    // The slow paths: each unanswered try runs into the TCP time-out, on a stepping clock.
    void tries_and_their_outcome() {
        QFETCH(QStringList, controls);
        QFETCH(int, retries);
        QFETCH(int, ack);
        QFETCH(int, packets);

        Station_Sim line;
        QVERIFY2(line.ok(), qPrintable(line.error()));
        // Fetched before the faults and the retries are set, so that these act on the
        // configuration tries alone and not on this request.
        Station_Block block{};
        QCOMPARE(DX_Get_Station(line.link, block), 1);
        const Station_Block sent = Changed(block, 0x11);
        for (const QString& control : controls)
            QVERIFY(line.control(control));
        line.link.Retries = retries;

        {
            // The braces keep the stepping clock to the one call that has to wait for time-outs.
            Stepping_Clock stepping(Sim_Clock_Step);
            QCOMPARE(
                DX_SendKonfiguration(
                    line.link, QByteArray(1, '\x03') +
                                   QByteArray(reinterpret_cast<const char*>(&sent), sizeof sent)),
                ack);
        }
        // The station request, then the tries; nothing after.
        double clock = 0;
        QCOMPARE(DX_GetClock(line.link, clock), 1);
        // With 3 packets the list becomes 4, 3, 3, 3, 14, which is packets + 2 entries. The
        // closing 14 shows that no further try followed.
        QList<int> expected(packets, 3);
        expected.prepend(4);
        expected.append(14);
        QCOMPARE(line.codes(packets + 2), expected);

        // A Set_ command says 1 only for an acknowledgement, and the logger has the block then.
        QCOMPARE(DX_Get_Station(line.link, block), 1);
        // Checked both ways: after a refusal or silence the logger must still hold its old block.
        QCOMPARE(Same(block, sent), ack == SNAP_Ack);
    }

    // A refusal counts as no reply: the request is tried again, then fails with its out value as
    // it was (a blank record or a 1970 clock would pass for an answer).
    void a_refused_request_fails() {
        Station_Sim line;
        QVERIFY2(line.ok(), qPrintable(line.error()));
        line.link.Retries = 1;
        // Not a time the logger would give, so an overwritten value shows.
        double clock = -1;
        MomentanwertRecord values{};
        MomentanwertRecord raw{};
        WindDatenRecord wind{};
        StationStatusRecord status{};
        const QList<Refused_Request> requests = {
            {14, [&](auto& l) { return DX_GetClock(l, clock); }},
            {15, [&](auto& l) { return DX_Get_Momentanwert(l, values); }},
            {21, [&](auto& l) { return DX_Get_WindDaten(l, wind); }},
            {22, [&](auto& l) { return DX_Get_Station_Status(l, status); }},
            {27, [&](auto& l) { return DX_Get_Rohwert(l, raw); }},
        };
        // One retry means two packets for each refused code: 14, 14, 15, 15 and so on, ten in all.
        QList<int> expected;
        for (const Refused_Request& request : requests) {
            QVERIFY(line.control(QStringLiteral("refuse %1").arg(request.code)));
            QVERIFY2(request.run(line.link) == 0, qPrintable(QString::number(request.code)));
            expected << request.code << request.code;
        }
        QCOMPARE(line.codes(expected.size()), expected);
        QCOMPARE(clock, -1.0);
        QVERIFY(Same(values, MomentanwertRecord{}) && Same(raw, MomentanwertRecord{}));
        QVERIFY(Same(wind, WindDatenRecord{}));
        QVERIFY(Same(status, StationStatusRecord{}));
    }

    void a_stop_before_a_command_sends_nothing() {
        Station_Sim line;
        QVERIFY2(line.ok(), qPrintable(line.error()));
        Station_Block block{};
        KanalBlock channel{};
        MomentanwertRecord values{};
        MittelwertRecord mean{};
        qint32 count = 0, status = 0, code = 0;
        double clock = 0;
        // DX_SendKonfiguration differs from the others: stopped, it returns 1 although nothing was
        // sent, so a caller cannot take that 1 alone as proof of delivery.
        const QList<Aborted_Command> commands = {
            {"DX_SendKonfiguration", [](auto& l) { return DX_SendKonfiguration(l, "\xCD"); }, 1},
            {"DX_Restart", [](auto& l) { return DX_Restart(l); }, 0},
            {"DX_Set_Station", [&](auto& l) { return DX_Set_Station(l, block); }, 0},
            {"DX_Get_Kanal", [&](auto& l) { return DX_Get_Kanal(l, channel, 3); }, 0},
            {"DX_GetClock", [&](auto& l) { return DX_GetClock(l, clock); }, 0},
            {"DX_Get_StationsNummer", [&](auto& l) { return DX_Get_StationsNummer(l, count); }, 0},
            {"DX_Get_Momentanwert", [&](auto& l) { return DX_Get_Momentanwert(l, values); }, 0},
            {"DX_Get_Mittelwert",
             [&](auto& l) { return DX_Get_Mittelwert(l, mean, 45000.0, count, status, code); }, 0},
            {"DX_Get_Critical_Error", [](auto& l) { return DX_Get_Critical_Error(l); }, 0},
        };
        for (const Aborted_Command& command : commands) {
            // Set anew for each command and released at the end of the round, so the clock request
            // after the loop can go out.
            Abort_Set stop;
            QVERIFY2(command.run(line.link) == command.result, command.name);
        }
        // DX_Get_StationsNummer works with address 0 and may leave it in the link; the simulator's
        // own address is put back for the request that follows.
        line.link.Address = Sim_Address;
        QCOMPARE(DX_GetClock(line.link, clock), 1);
        // The only request the logger saw is the last one, so the nine stopped commands sent
        // nothing.
        QCOMPARE(line.codes(1), QList<int>{14});
    }
};

// Supplies a main without a GUI. The class is declared in a .cpp file, so its generated moc code
// has to be included below.
QTEST_GUILESS_MAIN(Tst_Station_Commands)
#include "tst_station_commands.moc"
