// The station commands as the logger simulator answers them: what it keeps, what it measures and
// what it refuses, seen from the PC's end of a loopback line.
#include "link/snap_codec.h"
#include "logger-sim/sim_line.h"
#include "logger-sim/sim_process.h"
#include "records/cfg_conventions.h"
#include "records/logger_double.h"
#include "records/station_block.h"
#include "records/station_status_record.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>
#include <cstring>
#include <memory>
#include <optional>

namespace {

// Sends station commands to a running simulator and checks the data of its replies. Code() builds
// a request, Logger sends it with get() or put(), and the reply is either taken apart with U32_At,
// Double_At and As or compared whole with an expected record. Each test starts a simulator of its
// own, but within a test the order of steps matters: written blocks, the clock, the place in the
// stored mean values and queued faults all stay in the process from one request to the next. Lines
// given to sim.control() change that same state from outside the link.
constexpr quint16 Station = 7;
const QStringList Tcp_Station = {"--tcp", "0", "--address", "7"};

// The data of a request: the command code, then its arguments. The cast keeps the bits, so codes
// above 127 such as 204 and 255 go out as one byte too.
QByteArray Code(quint8 code, const QByteArray& arguments = {}) {
    return QByteArray(1, static_cast<char>(code)) + arguments;
}

// Lowest byte first whatever the byte order of the PC: U32(65) is 41 00 00 00.
QByteArray U32(quint32 value) {
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

// Reads without a bounds check: at + 4 must not pass the end of bytes.
quint32 U32_At(const QByteArray& bytes, qsizetype at) {
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

// Copies the bytes out first, because a value in a reply may lie at any alignment, for example at
// offset 4. Swap_Double then turns the logger's form into a double; its other overload goes the
// opposite way for expected records.
double Double_At(const QByteArray& bytes, qsizetype at) {
    Logger_Double logger;
    std::memcpy(logger.Bytes, bytes.constData() + at, sizeof logger.Bytes);
    return Swap_Double(logger);
}

// Seconds since 1970 of a wall-clock time, as the logger counts them: no zone at all.
quint32 Seconds(int year, int month, int day, int hour, int minute, int second = 0) {
    // A difference of Julian days is a plain count of days, free of daylight saving. 2000-01-01 is
    // day 10957, and 10957 * 86400 = 946684800.
    const qint64 days = QDate(year, month, day).toJulianDay() - QDate(1970, 1, 1).toJulianDay();
    return static_cast<quint32>(days * 86400 + hour * 3600 + minute * 60 + second);
}

// A record closed as the logger closes its blocks: the last 4 bytes hold the sum of the others.
QByteArray Closed(QByteArray block) {
    // The block must be at least 4 bytes long, and whatever its last 4 bytes held is overwritten;
    // a record under construction therefore gets U32(0) appended first. The parameter is a copy,
    // so the caller's block stays as it was.
    qToLittleEndian(CFG_Checksum(block), block.data() + block.size() - 4);
    return block;
}

// Copies only as many bytes as both sides hold. A short or empty reply leaves the remaining fields
// zero instead of being read past its end, which is what lets callers pass value_or(QByteArray())
// and have the following comparison fail.
template <class Record> Record As(const QByteArray& bytes) {
    Record record{};
    std::memcpy(static_cast<void*>(&record), bytes.constData(),
                std::min<std::size_t>(sizeof record, static_cast<std::size_t>(bytes.size())));
    return record;
}

template <class Record> QByteArray Bytes(const Record& record) {
    return Block_Bytes(record).toByteArray();
}

// A simulator with the PC's end of a TCP line to it.
struct Logger {
    // The line is opened only when the process has started; otherwise it stays null and ok() tells
    // the test.
    explicit Logger(const QStringList& options = {}) : sim(Tcp_Station + options) {
        if (sim.ok())
            line = Sim_Line::Tcp(sim.port());
    }
    // Must hold before get() or put() is called, since both use line without a check.
    bool ok() const { return sim.ok() && line; }

    // The request scheme: the reply's data, nullopt when no reply came from the station or it
    // was not ACK 0.
    std::optional<QByteArray> get(const QByteArray& request) {
        // A refusal carries SNAP_Nak and so ends as nullopt, the same as silence. A reply with
        // empty data is still a reply and comes back as an empty array.
        const std::optional<Sim_Reply> reply = line->ask(address, SNAP_No_Ack, request);
        if (!reply || reply->source != address || reply->ack != SNAP_No_Ack)
            return std::nullopt;
        return reply->data;
    }
    // The acknowledged scheme: the reply's ACK field, -1 without a reply from the station.
    qint32 put(const QByteArray& request) {
        // Handing back the field itself lets a test tell SNAP_Ack from SNAP_Nak, while -1 stands
        // for no usable reply.
        const std::optional<Sim_Reply> reply = line->ask(address, SNAP_Ack_Requested, request);
        return reply && reply->source == address ? reply->ack : -1;
    }

    // Both the destination of requests and the source that replies must have. A test changes it
    // when the station has taken a new number.
    quint16 address = Station;
    // Declared before line: the constructor needs its port to open the line, and at the end the
    // line is closed while the process still exists.
    Logger_Sim_Process sim;
    std::unique_ptr<Sim_Line> line;
};

// A macro because QVERIFY2 returns from the function it stands in; inside a helper function a
// failed start would not end the test. The variable arguments put a braced option list together
// again, which the preprocessor splits at its commas.
#define START_LOGGER(name, ...)                                                                    \
    Logger name{__VA_ARGS__};                                                                      \
    QVERIFY2(name.ok(), qPrintable(name.sim.error()))

// A block, how it is named after its command code, and its size; it is read with code + 1.
struct Block_Kind {
    const char* name;
    quint8 set;
    QByteArray index; // the channel blocks' index byte
    int size;
};

// Channels 1 and 60 are the two ends of the range. Their index bytes count from 0, so 60 is sent
// as 0x3b, which is 59.
const Block_Kind Block_Kinds[] = {
    {"identity", 1, {}, 128},
    {"station", 3, {}, 512},
    {"switching outputs", 5, {}, 512},
    {"NMEA", 7, {}, 512},
    {"channel 1", 9, QByteArray(1, '\0'), 512},
    {"channel 60", 9, QByteArray(1, '\x3b'), 512},
    {"analog outputs", 11, {}, 512},
    {"DV", 19, {}, 512},
    {"customer", 25, {}, 512},
};

// For a channel the index follows the code: channel 60 is asked with 0a 3b.
QByteArray Get_Request(const Block_Kind& kind) {
    return Code(kind.set + 1, kind.index);
}

// The mean value that the simulator keeps as record k of its period, channels from 1.
QByteArray Mean_Record(quint32 time, int k, const QList<int>& channels, bool extremes,
                       quint32 status) {
    // The layout is the time, the values of each channel, the status word and the sum. Two
    // channels with extremes take 4 + 2 * 3 * 8 + 4 + 4 = 60 bytes.
    QByteArray record = U32(time);
    for (const int c : channels) {
        // Channel and record can be read off the value: channel 2 in record 1 has the mean 21,
        // with 20 and 22 as its extremes.
        const double mean = 10.0 * c + k;
        for (const double value :
             extremes ? QList<double>{mean, mean - 1, mean + 1} : QList<double>{mean}) {
            const Logger_Double logger = Swap_Double(value);
            record.append(reinterpret_cast<const char*>(logger.Bytes), sizeof logger.Bytes);
        }
    }
    // The closing zero is only room for the sum; without it Closed would overwrite the status
    // word.
    return Closed(record + U32(status) + U32(0));
}

// A reply of two bytes in place of a record. It cannot be taken for one, as even a record without
// values has 12 bytes.
const QByteArray No_Further_Data = QByteArray::fromHex("1704");

} // namespace

class Tst_Logger_Sim_Commands : public QObject {
    Q_OBJECT
private slots:
    // All blocks are written before any is read back, so a code that reaches the wrong block
    // shows as a mismatch. They are not closed: the logger keeps what it gets, the PC checks.
    void every_block_reads_back_as_written() {
        START_LOGGER(logger);
        QList<QByteArray> written;
        for (const Block_Kind& kind : Block_Kinds) {
            // Before anything is written, every block must already be there in its full size and
            // with a valid sum.
            const std::optional<QByteArray> initial = logger.get(Get_Request(kind));
            QVERIFY2(initial, kind.name);
            QCOMPARE(initial->size(), kind.size);
            QVERIFY2(Check_CFG_Checksum(*initial) == 1, kind.name);
            QByteArray block(kind.size, '\0');
            // Each block starts 29 higher than the one before: the third begins at 2 * 29 = 58.
            // The cast wraps at 256, and over nine blocks the starts stay different, so no two
            // patterns are the same.
            for (int i = 0; i < block.size(); ++i)
                block[i] = static_cast<char>(written.size() * 29 + i);
            // The station number is the station's address: it stays.
            if (kind.set == 3)
                block.replace(0, 4, initial->left(4));
            written.append(block);
            QVERIFY2(logger.put(Code(kind.set, kind.index + written.back())) == SNAP_Ack,
                     kind.name);
        }
        // Comparing with an optional also catches a read that got no reply.
        for (qsizetype i = 0; i < written.size(); ++i)
            QCOMPARE(logger.get(Get_Request(Block_Kinds[i])), std::optional(written[i]));
    }

    void refuses_a_block_it_cannot_take_data() {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<QByteArray>("shown_by");
        // The sum is valid, so in the channel 61 row the index alone is the reason for the
        // refusal.
        const QByteArray block = Closed(QByteArray(512, 'x'));
        QTest::newRow("station block, one byte short") << Code(3, block.chopped(1)) << Code(4);
        QTest::newRow("identity, one byte short")
            << Code(1, Closed(QByteArray(127, 'x'))) << Code(2);
        // 0x3c is 60, one past the last index. Channel 61 has no block to look at, so channel 1 is
        // the one checked for a stray write.
        QTest::newRow("channel 61") << Code(9, "\x3c" + block) << Code(10, QByteArray(1, '\0'));
        QTest::newRow("channel without its block")
            << Code(9, QByteArray(1, '\0')) << Code(10, QByteArray(1, '\0'));
    }
    // A refusal alone is not enough: the block read through shown_by must be the same byte for
    // byte before and after the request.
    void refuses_a_block_it_cannot_take() {
        QFETCH(QByteArray, request);
        QFETCH(QByteArray, shown_by);
        START_LOGGER(logger);
        const std::optional<QByteArray> before = logger.get(shown_by);
        // Without this check two reads that both failed would compare equal at the end.
        QVERIFY(before);
        QCOMPARE(logger.put(request), SNAP_Nak);
        QCOMPARE(logger.get(shown_by), before);
    }

    void reads_no_block_it_does_not_have_data() {
        QTest::addColumn<QByteArray>("request");
        QTest::newRow("channel 61") << Code(10, "\x3c");
        QTest::newRow("channel without its index") << Code(10);
    }
    void reads_no_block_it_does_not_have() {
        QFETCH(QByteArray, request);
        START_LOGGER(logger);
        // Asks through the line itself, because get() would turn the refusal into nullopt and hide
        // its ACK field and its data.
        const std::optional<Sim_Reply> reply = logger.line->ask(Station, SNAP_No_Ack, request);
        QVERIFY(reply);
        QCOMPARE(reply->ack, SNAP_Nak);
        QVERIFY(reply->data.isEmpty());
    }

    // Address 0 is where the PC asks a logger of unknown address for its station number.
    void tells_its_station_number_at_address_0() {
        // Logger does not fit here: its get() wants the reply to come from the address asked,
        // while a request to 0 is answered from 12.
        Logger_Sim_Process sim({"--tcp", "0", "--address", "12"});
        QVERIFY2(sim.ok(), qPrintable(sim.error()));
        const std::unique_ptr<Sim_Line> line = Sim_Line::Tcp(sim.port());
        QVERIFY(line);
        const std::optional<Sim_Reply> reply = line->ask(0, SNAP_No_Ack, Code(4));
        QVERIFY(reply);
        QCOMPARE(reply->source, quint16(12));
        QCOMPARE(reply->data.size(), 512);
        QCOMPARE(As<Station_Block>(reply->data).Stationsnummer, 12);
    }

    // Nothing is timed: the bounds only allow for the seconds the test itself takes.
    void clock_offset_and_set_error_move_the_clock() {
        START_LOGGER(logger, {"--clock-offset", "-86400"});
        // Read while the clock is a day behind. After the offset is set to 0 the second reading
        // must be 86400 seconds later, plus the time between the two requests.
        const std::optional<QByteArray> behind = logger.get(Code(14));
        QCOMPARE(logger.sim.control("clock-offset 0"), QStringLiteral("ok"));
        const std::optional<QByteArray> now = logger.get(Code(14));
        QVERIFY(behind && now);
        // Widened before subtracting, so a clock moved the wrong way shows as a negative number
        // and not as a huge one.
        const qint64 offset = qint64(U32_At(*now, 0)) - U32_At(*behind, 0);
        QVERIFY2(offset >= 86400 && offset < 86400 + 600, qPrintable(QString::number(offset)));

        const quint32 set = Seconds(2000, 1, 1, 0, 0);
        // The error is added to a time that the PC sets: the setting is acknowledged as usual, yet
        // the clock then reads 1000 seconds more than was sent.
        QCOMPARE(logger.sim.control("clock-set-error 1000"), QStringLiteral("ok"));
        QCOMPARE(logger.put(Code(13, U32(set))), SNAP_Ack);
        const std::optional<QByteArray> read = logger.get(Code(14));
        QVERIFY(read);
        const qint64 ahead = qint64(U32_At(*read, 0)) - set;
        QVERIFY2(ahead >= 1000 && ahead < 1000 + 600, qPrintable(QString::number(ahead)));
    }

    void values_come_one_per_channel_in_use_data() {
        QTest::addColumn<quint8>("code");
        QTest::addColumn<int>("filled");
        QTest::addColumn<double>("scale");
        QTest::addColumn<double>("fraction");
        QTest::newRow("instant, 3 channels") << quint8(15) << 3 << 10.0 << 0.25;
        QTest::newRow("raw, 3 channels") << quint8(27) << 3 << 100.0 << 0.5;
        QTest::newRow("instant, none") << quint8(15) << 0 << 10.0 << 0.25;
        QTest::newRow("raw, all 60") << quint8(27) << 60 << 100.0 << 0.5;
    }
    void values_come_one_per_channel_in_use() {
        QFETCH(quint8, code);
        QFETCH(int, filled);
        QFETCH(double, scale);
        QFETCH(double, fraction);
        START_LOGGER(logger, {"--filled-channels", QString::number(filled)});
        const std::optional<QByteArray> values = logger.get(Code(code));
        const std::optional<QByteArray> clock = logger.get(Code(14));
        QVERIFY(values && clock);
        // A 4-byte time, then 8 bytes for each channel in use: 60 channels give 484 bytes, and
        // none leaves the time alone.
        QCOMPARE(values->size(), 4 + 8 * filled);
        // The clock was read after the values, so the difference starts at 0. A time of the values
        // later than the clock would wrap to a large number and fail.
        QVERIFY(U32_At(*clock, 0) - U32_At(*values, 0) < 600);
        // The expected value names its channel: the third is 30.25 as an instant value and 300.5
        // as a raw one.
        for (int k = 0; k < filled; ++k)
            QCOMPARE(Double_At(*values, 4 + 8 * k), scale * (k + 1) + fraction);
    }

    // The channels in use are those whose block says so, whoever set it.
    void a_written_channel_block_puts_its_channel_in_use() {
        START_LOGGER(logger);
        const QByteArray channel_6(1, '\x05');
        std::optional<QByteArray> block = logger.get(Code(10, channel_6));
        QVERIFY(block);
        // The first 4 bytes of a channel block say whether the channel is in use. The simulator
        // starts with channels 1 to 3, so channel 6 is off.
        QCOMPARE(U32_At(*block, 0), 0u);
        qToLittleEndian<qint32>(1, block->data());
        QCOMPARE(logger.put(Code(9, channel_6 + Closed(*block))), SNAP_Ack);

        const std::optional<QByteArray> values = logger.get(Code(15));
        QVERIFY(values);
        QCOMPARE(values->size(), 4 + 8 * 4);
        // Values are packed without gaps: channel 6 is the fourth in use and so comes fourth, with
        // 6 * 10 + 0.25. The status record below has a place for every channel and does show the
        // gap.
        QCOMPARE(Double_At(*values, 4 + 8 * 3), 60.25);
        const std::optional<QByteArray> status = logger.get(Code(22));
        QVERIFY(status);
        const auto record = As<StationStatusRecord>(*status);
        QCOMPARE(QList<qint32>(record.Kanal_Aktiv, record.Kanal_Aktiv + 7),
                 QList<qint32>({1, 1, 1, 0, 0, 1, 0}));

        // The control line sets the use of all channels anew. It switches off channel 6, though
        // the PC had set it, and leaves its block with a valid sum.
        QCOMPARE(logger.sim.control("filled-channels 1"), QStringLiteral("ok"));
        QCOMPARE(logger.get(Code(15)).value_or(QByteArray()).size(), 4 + 8);
        block = logger.get(Code(10, channel_6));
        QVERIFY(block);
        QCOMPARE(U32_At(*block, 0), 0u);
        QCOMPARE(Check_CFG_Checksum(*block), 1);
    }

    void wind_data_follow_the_wind_pairs() {
        START_LOGGER(logger);
        std::optional<QByteArray> wind = logger.get(Code(21));
        QVERIFY(wind);
        // Each pair has a 4-byte flag and two groups, each of a 4-byte channel and six 8-byte
        // values. With the 4 bytes in front that makes 4 + 2 * (4 + 2 * 52) = 220, and puts the
        // second pair's flag at 0x70.
        QCOMPARE(wind->size(), 220);
        // Pair 1 on channels 1 and 2 (0-based in the record), pair 2 off.
        const qsizetype groups[] = {0x08, 0x3C, 0x74, 0xA8};
        const qint32 channels[] = {0, 1, -1, -1};
        QCOMPARE(U32_At(*wind, 0x04), 1u);
        QCOMPARE(U32_At(*wind, 0x70), 0u);
        // The values are counted through the groups, so the third value of the second group is 22.
        // A pair that is off has -1 as its channels but still carries its values.
        for (int g = 0; g < 4; ++g) {
            QCOMPARE(qint32(U32_At(*wind, groups[g])), channels[g]);
            for (int i = 0; i < 6; ++i)
                QCOMPARE(Double_At(*wind, groups[g] + 4 + 8 * i), 10.0 * (g + 1) + i);
        }

        std::optional<QByteArray> block = logger.get(Code(4));
        QVERIFY(block);
        auto station = As<Station_Block>(*block);
        station.Wind2_Aktiv = 1;
        station.Wind2_WR_Kanal = 10;
        station.Wind2_WG_Kanal = 11;
        // Sets the sum anew, so it has to follow the last change to the record.
        Close_Block(station);
        QCOMPARE(logger.put(Code(3, Bytes(station))), SNAP_Ack);
        wind = logger.get(Code(21));
        QVERIFY(wind);
        QCOMPARE(U32_At(*wind, 0x70), 1u);
        QCOMPARE(U32_At(*wind, 0x74), 10u);
        QCOMPARE(U32_At(*wind, 0xA8), 11u);
    }

    void station_status_and_address_follow_the_station_block() {
        START_LOGGER(logger, {"--firmware", "KORVEL V2.00"});
        std::optional<QByteArray> reply = logger.get(Code(22));
        QVERIFY(reply);
        QCOMPARE(reply->size(), 364);
        auto status = As<StationStatusRecord>(*reply);
        QCOMPARE(status.Stationsnummer, qint32(Station));
        // The name at the start is filled up with blanks to 32 characters, whereas the one written
        // below ends at a zero byte. Both come back as they were stored.
        QCOMPARE(QByteArray(status.Stationsname), QByteArray("LOGGER-SIM").leftJustified(32));
        QCOMPARE(status.Konfigurationszeit, Seconds(2024, 1, 1, 0, 0));
        QCOMPARE(QByteArray(status.Firmware), QByteArray("KORVEL V2.00"));
        QVERIFY(status.MAC_Adresse[0] != '\0');

        // The firmware text is not part of the station block: it must outlast both the new block
        // and the restart.
        QCOMPARE(logger.sim.control("firmware KORVEL V1.9"), QStringLiteral("ok"));
        auto station = As<Station_Block>(logger.get(Code(4)).value_or(QByteArray()));
        station.Stationsnummer = 42;
        // Cleared first, because strcpy would leave the old blanks standing behind the new name's
        // zero byte.
        std::memset(station.Stationsname, 0, sizeof station.Stationsname);
        std::strcpy(station.Stationsname, "WETTER");
        station.Konfigurationszeit = static_cast<qint32>(Seconds(2024, 3, 5, 14, 7, 9));
        Close_Block(station);
        QCOMPARE(logger.put(Code(3, Bytes(station))), SNAP_Ack);
        // The new number is its address only from its next start on: until then the old one
        // answers, and after it an answer to the old one would come first.
        reply = logger.get(Code(22));
        QVERIFY(reply);
        // The record already tells the new number while the frame still comes from the old one,
        // which get() checks through address.
        QCOMPARE(As<StationStatusRecord>(*reply).Stationsnummer, 42);
        QCOMPARE(logger.put(Code(0, "RESTART")), SNAP_Ack);
        QVERIFY(logger.line->send(
            Build_SNAP(SNAP_PC_Address, Station, SNAP_No_Ack, SNAP_EDM_Sum, Code(22))));
        // From here on get() asks station 42 and accepts replies from 42 only.
        logger.address = 42;
        reply = logger.get(Code(22));
        QVERIFY(reply);
        status = As<StationStatusRecord>(*reply);
        QCOMPARE(status.Stationsnummer, 42);
        QCOMPARE(QByteArray(status.Stationsname), QByteArray("WETTER"));
        QCOMPARE(status.Konfigurationszeit, Seconds(2024, 3, 5, 14, 7, 9));
        QCOMPARE(QByteArray(status.Firmware), QByteArray("KORVEL V1.9"));
    }

    // An aimed fault waits for its code and channel index; the requests between pass.
    void an_aimed_fault_waits_for_its_channel() {
        START_LOGGER(logger);
        // The number after the colon is the index byte as sent, so 2 means channel 3. The
        // malformed line that follows must leave this fault in place.
        QCOMPARE(logger.sim.control("fault-at 10:2 refuse"), QStringLiteral("ok"));
        QCOMPARE(logger.sim.control("fault-at 10:x refuse"),
                 QStringLiteral("error: usage: fault-at code[:channel] kind[:count]"));
        QVERIFY(logger.get(Code(10, QByteArray(1, '\x01'))));
        QVERIFY(logger.get(Code(4)));
        // Refused once, then answered: without a count the fault is used up by the first request
        // that matches it.
        QVERIFY(!logger.get(Code(10, QByteArray(1, '\x02'))));
        QVERIFY(logger.get(Code(10, QByteArray(1, '\x02'))));
    }

    // A stick file replaces every block, and its number is the address from then on.
    void load_takes_a_stick_file() {
        START_LOGGER(logger);
        QByteArray file(33804, '\0');
        auto station = As<Station_Block>(logger.get(Code(4)).value_or(QByteArray()));
        station.Stationsnummer = 9;
        Close_Block(station);
        // The station block lies at 0x200 and the channel blocks follow one another from 0x0C00,
        // so the flag of channel 6 is at 0x0C00 + 5 * 512 = 0x1600. The rest of the file stays
        // zero.
        file.replace(0x200, 512, Bytes(station));
        file[0x0C00 + 5 * 512] = 1; // channel 6 in use
        QTemporaryDir folder;
        QFile out(folder.filePath("korvel.cfg"));
        QVERIFY(out.open(QIODevice::WriteOnly));
        // One byte short of the full size, which must be refused. Opening the file again with
        // WriteOnly empties it before the whole content is written.
        out.write(file.left(33803));
        // Closing writes out what QFile still buffers; the simulator, a process of its own, would
        // otherwise read an incomplete file.
        out.close();
        QVERIFY(logger.sim.control("load " + out.fileName()).startsWith("error"));
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(file);
        out.close();
        QCOMPARE(logger.sim.control("load " + out.fileName()), QStringLiteral("ok"));
        // No restart is needed here, unlike after a station block written with code 3.
        logger.address = 9;
        QCOMPARE(logger.get(Code(4)), std::optional(Bytes(station)));
        const auto status = As<StationStatusRecord>(logger.get(Code(22)).value_or(QByteArray()));
        QCOMPARE(status.Kanal_Aktiv[5], 1);
        // Channel 1 was in use from the start; the zeros of the file have switched it off.
        QCOMPARE(status.Kanal_Aktiv[0], 0);
    }

    void critical_error_is_a_code_reply_data() {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QByteArray>("reply");
        // The second byte carries the error: ff stands for none, so code 0 in the last row is a
        // reply of its own.
        QTest::newRow("none") << QStringList{} << QByteArray::fromHex("17ff");
        QTest::newRow("error 3") << QStringList{"--critical-error", "3"}
                                 << QByteArray::fromHex("1703");
        QTest::newRow("code 0") << QStringList{"--critical-error", "0"}
                                << QByteArray::fromHex("1700");
    }
    void critical_error_is_a_code_reply() {
        QFETCH(QStringList, options);
        QFETCH(QByteArray, reply);
        START_LOGGER(logger, options);
        QCOMPARE(logger.get(Code(24)), std::optional(reply));
    }

    // A period of three at the station's 10-minute interval, two channels with their extremes.
    void mean_values_walk_the_period() {
        START_LOGGER(logger, {"--mean-period", "2024-03-05T10:00 3", "--status", "65",
                              "--filled-channels", "2"});
        // Records count from 0, so the period holds 10:00, 10:10 and 10:20. The status word 65
        // from the command line stands in each of them.
        const auto record = [](int k) {
            return Mean_Record(Seconds(2024, 3, 5, 10, 10 * k), k, {1, 2}, true, 65);
        };
        struct Step {
            const char* what;
            QByteArray request;
            QByteArray reply;
        };
        // The steps form one walk, so their order matters. Code 17 goes to the first record at or
        // after its time, which for 10:05 is the one of 10:10, and 18 goes one further. A request
        // that finds nothing does not move the place: after the failed search for 10:20:01 the
        // reading still stands at 10:10, and 18 gives 10:20.
        const Step steps[] = {
            {"last", Code(16), record(2)},
            {"between records", Code(17, U32(Seconds(2024, 3, 5, 10, 5))), record(1)},
            {"next", Code(18), record(2)},
            {"past the end", Code(18), No_Further_Data},
            {"still past the end", Code(18), No_Further_Data},
            {"before the period", Code(17, U32(Seconds(2024, 3, 5, 9, 0))), record(0)},
            {"next again", Code(18), record(1)},
            {"just after the last", Code(17, U32(Seconds(2024, 3, 5, 10, 20, 1))), No_Further_Data},
            {"where it stayed", Code(18), record(2)},
        };
        for (const Step& step : steps) {
            const std::optional<QByteArray> reply = logger.get(step.request);
            QVERIFY2(reply, step.what);
            QVERIFY2(*reply == step.reply, qPrintable(QString::fromLatin1(step.what) + ": " +
                                                      QString::fromLatin1(reply->toHex())));
        }

        // A count of 0 leaves no records at all, so even the last one is answered with the code
        // word.
        QCOMPARE(logger.sim.control("mean-period 2024-03-05T10:00 0"), QStringLiteral("ok"));
        QCOMPARE(logger.get(Code(16)), std::optional(No_Further_Data));
        QCOMPARE(logger.get(Code(18)), std::optional(No_Further_Data));
    }

    // A period takes the station block as it is when it is filled; a later block leaves the
    // stored records as they are.
    void a_period_takes_the_station_block_of_its_time() {
        START_LOGGER(logger, {"--mean-period", "2024-03-05T10:00 3"});
        auto station = As<Station_Block>(logger.get(Code(4)).value_or(QByteArray()));
        station.Extremwerte = 0;
        station.Mittelwert_Intervall = 5;
        Close_Block(station);
        QCOMPARE(logger.put(Code(3, Bytes(station))), SNAP_Ack);
        // One request tells the two intervals apart. At 10 minutes the first record from 10:05 on
        // is that of 10:10; at 5 minutes it is that of 10:05 itself.
        const QByteArray at_10_05 = Code(17, U32(Seconds(2024, 3, 5, 10, 5)));
        QCOMPARE(logger.get(at_10_05),
                 std::optional(Mean_Record(Seconds(2024, 3, 5, 10, 10), 1, {1, 2, 3}, true, 0)));
        // Filling the period again is what brings in the new block: the interval becomes 5 minutes
        // and the extremes are gone.
        QCOMPARE(logger.sim.control("mean-period 2024-03-05T10:00 3"), QStringLiteral("ok"));
        QCOMPARE(logger.get(at_10_05),
                 std::optional(Mean_Record(Seconds(2024, 3, 5, 10, 5), 1, {1, 2, 3}, false, 0)));
    }

    // Records appended one by one or from a file keep their own time, status word and values;
    // times that repeat or go back are answered as stored, in memory order.
    void stored_records_are_answered_as_stored() {
        // A count of 0 starts with no records, so that only those added below are found.
        START_LOGGER(logger, {"--mean-period", "2024-03-05T10:00 0"});
        // The same layout as Mean_Record, but with values given and not calculated. Their number
        // may differ from record to record.
        const auto entry = [](quint32 time, quint32 status, const QList<double>& values) {
            QByteArray record = U32(time);
            for (const double value : values) {
                const Logger_Double logger = Swap_Double(value);
                record.append(reinterpret_cast<const char*>(logger.Bytes), sizeof logger.Bytes);
            }
            return Closed(record + U32(status) + U32(0));
        };
        const quint32 t10 = Seconds(2024, 3, 5, 10, 10);
        const quint32 t20 = Seconds(2024, 3, 5, 10, 20);
        const quint32 t05 = Seconds(2024, 3, 5, 10, 5);
        QCOMPARE(logger.sim.control("mean-record 2024-03-05T10:10 65 1.5 -2"),
                 QStringLiteral("ok"));
        // A time and a status word are enough: the record then has no values and is 12 bytes long.
        QCOMPARE(logger.sim.control("mean-record 2024-03-05T10:20 0"), QStringLiteral("ok"));
        QTemporaryDir folder;
        QFile file(folder.filePath(QStringLiteral("means.txt")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The comment line and the empty line add no record, and a time may be given with or
        // without seconds. The two records go behind those already stored.
        file.write(
            "# repeated, then earlier\n2024-03-05T10:20 4 7\n\n2024-03-05T10:05:00 0 1 2 3\n");
        file.close();
        QCOMPARE(logger.sim.control(QStringLiteral("mean-load ") + file.fileName()),
                 QStringLiteral("ok"));
        struct Step {
            const char* what;
            QByteArray request;
            QByteArray reply;
        };
        // Memory holds 10:10, 10:20, 10:20 and 10:05. The search for 10:05 runs in that order and
        // stops at 10:10, the first time not earlier, although an exact match lies at the end. The
        // failed search later leaves the reading on the last record, so 18 has nothing more to
        // give.
        const Step steps[] = {
            {"last in memory order", Code(16), entry(t05, 0, {1, 2, 3})},
            {"first at or after 10:05", Code(17, U32(t05)), entry(t10, 65, {1.5, -2})},
            {"next: no values", Code(18), entry(t20, 0, {})},
            {"next: the repeated time", Code(18), entry(t20, 4, {7})},
            {"next: the earlier time", Code(18), entry(t05, 0, {1, 2, 3})},
            {"past the last", Code(18), No_Further_Data},
            {"after every time", Code(17, U32(t20 + 1)), No_Further_Data},
            {"where it stayed", Code(18), No_Further_Data},
        };
        for (const Step& step : steps) {
            const std::optional<QByteArray> reply = logger.get(step.request);
            QVERIFY2(reply, step.what);
            QVERIFY2(*reply == step.reply, qPrintable(QString::fromLatin1(step.what) + ": " +
                                                      QString::fromLatin1(reply->toHex())));
        }
        // A file with one bad line adds nothing.
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The first line is good and the second has a value that is no number. The file is taken
        // whole or not at all, so the last record remains that of 10:05.
        file.write("2024-03-05T11:00 0 1\n2024-03-05T11:10 0 x\n");
        file.close();
        QVERIFY(
            logger.sim.control(QStringLiteral("mean-load ") + file.fileName()).startsWith("error"));
        QCOMPARE(logger.get(Code(16)), std::optional(entry(t05, 0, {1, 2, 3})));
    }

    // The code word stands in for one record of the reading until it is cleared; the reading
    // does not move past it.
    void a_code_reply_at_a_record() {
        // The option names record 2, counted from 0, and the code 6: the record of 10:20 is
        // answered with 17 06.
        START_LOGGER(logger, {"--mean-period", "2024-03-05T10:00 5", "--mean-code", "2 6"});
        const QByteArray changed = QByteArray::fromHex("1706");
        QCOMPARE(logger.get(Code(17, U32(Seconds(2024, 3, 5, 10, 10)))).value_or("").left(4),
                 U32(Seconds(2024, 3, 5, 10, 10)));
        // Asked twice, because a reading that moved past the code word would give 10:30 the second
        // time.
        QCOMPARE(logger.get(Code(18)), std::optional(changed));
        QCOMPARE(logger.get(Code(18)), std::optional(changed));
        QCOMPARE(logger.get(Code(17, U32(Seconds(2024, 3, 5, 10, 20)))), std::optional(changed));
        // More than the two bytes of a code word, so the last record is still answered as itself.
        QVERIFY(logger.get(Code(16)).value_or("").size() > 2);
        QCOMPARE(logger.sim.control("clear"), QStringLiteral("ok"));
        // With the code word gone, 18 goes on from 10:10. Neither the failed search for 10:20 nor
        // the reading of the last record by code 16 has moved the place.
        QCOMPARE(logger.get(Code(18)).value_or("").left(4), U32(Seconds(2024, 3, 5, 10, 20)));
    }

    // The largest period: its last records are at hand at once.
    void a_period_of_100000_records() {
        START_LOGGER(logger,
                     {"--mean-period", "2024-01-01T00:00 100000", "--filled-channels", "1"});
        // Record k lies k intervals after the start, so the last of 100000 is 99999 * 600 =
        // 59999400 seconds later.
        const quint32 last = Seconds(2024, 1, 1, 0, 0) + 99999u * 600;
        QCOMPARE(logger.get(Code(16)), std::optional(Mean_Record(last, 99999, {1}, true, 0)));
        QCOMPARE(logger.get(Code(17, U32(last - 600))),
                 std::optional(Mean_Record(last - 600, 99998, {1}, true, 0)));
        QCOMPARE(logger.get(Code(18)), std::optional(Mean_Record(last, 99999, {1}, true, 0)));
        QCOMPARE(logger.get(Code(18)), std::optional(No_Further_Data));
    }

    // The text must match as a whole: a different, a longer or an absent one is refused. Code 205
    // is accepted without a text.
    void commands_with_a_text_data() {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<qint32>("ack");
        QTest::newRow("restart") << Code(0, "RESTART") << SNAP_Ack;
        QTest::newRow("restart, another text") << Code(0, "RESET") << SNAP_Nak;
        QTest::newRow("restart, longer text") << Code(0, "RESTARTS") << SNAP_Nak;
        QTest::newRow("stop") << Code(28, "TERMINATE") << SNAP_Ack;
        QTest::newRow("clear the card") << Code(204, "CLEAR_SD") << SNAP_Ack;
        QTest::newRow("clear the card, no text") << Code(204) << SNAP_Nak;
        QTest::newRow("store the configuration") << Code(205) << SNAP_Ack;
        QTest::newRow("reset") << Code(255, "RESET") << SNAP_Ack;
    }
    void commands_with_a_text() {
        QFETCH(QByteArray, request);
        QFETCH(qint32, ack);
        START_LOGGER(logger);
        QCOMPARE(logger.put(request), ack);
    }

    // A standing answer takes the command's place: it is not carried out, so 18 does not move.
    void standing_answers_replace_the_command() {
        // Codes are decimal, while the bytes of the reply are hex: code 18 is answered with 17 05.
        START_LOGGER(logger, {"--refuse", "3", "--code-reply", "18 17 05"});
        const std::optional<QByteArray> station = logger.get(Code(4));
        QVERIFY(station);
        // The block has the right size and sum, so the refusal comes from the option alone.
        QCOMPARE(logger.put(Code(3, Closed(QByteArray(512, 'x')))), SNAP_Nak);
        QCOMPARE(logger.get(Code(4)), station);
        QCOMPARE(logger.get(Code(18)), std::optional(QByteArray::fromHex("1705")));
        QCOMPARE(logger.get(Code(18)), std::optional(QByteArray::fromHex("1705")));

        QCOMPARE(logger.sim.control("code-reply 24 170300"), QStringLiteral("ok"));
        QCOMPARE(logger.get(Code(24)), std::optional(QByteArray::fromHex("170300")));
        // With no bytes after the code the answer is empty but is still sent, so get() gives an
        // empty array and not nullopt.
        QCOMPARE(logger.sim.control("code-reply 21"), QStringLiteral("ok"));
        QCOMPARE(logger.get(Code(21)), std::optional(QByteArray()));

        QCOMPARE(logger.sim.control("clear"), QStringLiteral("ok"));
        // clear also lifts the standing answers that were given on the command line, so the block
        // is accepted again.
        QCOMPARE(logger.put(Code(3, *station)), SNAP_Ack);
        // The first record of the period shows that the two earlier requests with code 18 moved
        // nothing.
        QCOMPARE(logger.get(Code(18)),
                 std::optional(Mean_Record(Seconds(2024, 1, 1, 0, 0), 0, {1, 2, 3}, true, 0)));
        QCOMPARE(logger.get(Code(24)), std::optional(QByteArray::fromHex("17ff")));
    }

    void bad_sum_spoils_only_the_sum_data() {
        QTest::addColumn<QByteArray>("request");
        QTest::newRow("station block") << Code(4);
        QTest::newRow("identity") << Code(2);
        QTest::newRow("last mean value") << Code(16);
    }
    void bad_sum_spoils_only_the_sum() {
        QFETCH(QByteArray, request);
        START_LOGGER(logger);
        const std::optional<QByteArray> good = logger.get(request);
        QVERIFY(good);
        QCOMPARE(Check_CFG_Checksum(*good), 1);
        QCOMPARE(logger.sim.control("fault bad-sum"), QStringLiteral("ok"));
        const std::optional<QByteArray> bad = logger.get(request);
        QVERIFY(bad);
        // Only the last byte may differ. It belongs to the sum, which closes both blocks and mean
        // records, so the content itself arrives unharmed.
        QCOMPARE(bad->chopped(1), good->chopped(1));
        QCOMPARE(Check_CFG_Checksum(*bad), 0);
        // The fault applied to one reply and not to what is stored, so the next read equals the
        // first.
        QCOMPARE(logger.get(request), good);
    }
};

// As the class with Q_OBJECT stands in this source file, its moc output has to be included after
// it.
QTEST_GUILESS_MAIN(Tst_Logger_Sim_Commands)
#include "tst_logger_sim_commands.moc"
