// The station window's channel tables: which record field each table mirrors, and what
// assigning a sensor definition to a channel, or clearing it, writes.
#include "records/channel_assignment.h"
#include "records/channel_tables.h"

#include "record_image.h"

#include <QtTest>

namespace {

// Every byte different from its neighbours, so that a table read from the wrong place shows.
template <class Record> Record Patterned() {
    Record record;
    auto* bytes = reinterpret_cast<unsigned char*>(&record);
    // The values run from 1 to 251 and repeat only after 251 bytes. A table shifted by less than
    // that differs in every byte, and a byte left at zero cannot pass for a copied one. Byte 0 is
    // 12, byte 1 is 49.
    for (std::size_t i = 0; i < sizeof record; ++i)
        bytes[i] = static_cast<unsigned char>((i * 37 + 11) % 251 + 1);
    return record;
}

// N comes from the field itself, so the text is cut or blank-padded to exactly that size and no
// NUL follows it: "m/s" ends in blanks, while a 32-character name fills a 32-byte field to the
// last byte.
template <std::size_t N> void Put_Bytes(char (&field)[N], const QByteArray& text) {
    const QByteArray padded = text.leftJustified(N, ' ', true);
    std::memcpy(field, padded.constData(), N);
}

// All 32 characters of the name used, one of them outside ASCII.
const QByteArray Sensor_Name = "Anemometer \xB5-Serie 4.1 / Mast 10";

SensorRecord Wind_Sensor() {
    SensorRecord sensor;
    Init_Sensor(sensor);
    Put_Bytes(sensor.Sensorname, Sensor_Name);
    Put_Bytes(sensor.Kurzbezeichnung, "WG 10m");
    Put_Bytes(sensor.Bezeichnung, "Windgeschwindigkeit 10 m");
    Put_Bytes(sensor.Einheit, "m/s");
    // None of these numbers is 0, the value clearing writes, so an assignment that wrote zeros
    // instead would show.
    sensor.Logger_Parameter = 3;
    sensor.Sensortyp = 7;
    sensor.Verarbeitung = 3;
    sensor.Kanaltyp = 3;
    sensor.Protokoll = 12;
    sensor.Dezimalstellen = 2;
    sensor.Berechnungsart = 9;
    return sensor;
}

// The record bytes after the window copied its tables back.
QByteArray Station_After(const StationRecord& before, const Station_Channels& tables) {
    // The tables go into a copy of the record, so the bytes outside the channel part are those of
    // before, and a stray write to them shows in the comparison.
    StationRecord after = before;
    Channels_Into_Station(tables, after);
    return Bytes_Of(after);
}

// A formula takes 176 bytes: 0x3C zero bytes, the number at 0x3C, and an empty text of 112 from
// 0x40. The 43 formulas from 0x1D70 therefore end at 0x3B00, where the EMK table begins.
void Expect_Formula(Record_Image& image, int i, qint32 berechnungsart) {
    const int at = 0x1D70 + 176 * i;
    image.Fill(at, 0x3C, '\0').Int(at + 0x3C, berechnungsart).Text(at + 0x40, 112, "");
}

// The tables lie back to back with 60 entries each up to 0x1408: 0x238 + 4 * 60 = 0x328, where the
// names start. The vector partner and the offset become 0; they do not come from the sensor.
void Expect_Assigned(Record_Image& image, int c) {
    image.Int(0x238 + 4 * c, 1).Text(0x328 + 32 * c, 32, Sensor_Name);
    image.Text(0xAA8 + 16 * c, 16, "WG 10m").Int(0xE68 + 4 * c, 3);
    image.Int(0xF58 + 4 * c, 0).Double(0x1048 + 8 * c, 0.0);
    image.Int(0x1228 + 4 * c, 3).Int(0x1318 + 4 * c, 7);
    if (c < 17)
        return;
    // From here on the tables have only 43 entries, for S18 to S60. Channel 59 is entry 42, and
    // its protocol at 0x14B4 + 4 * 42 = 0x155C is the last number before the next table at 0x1560.
    const int i = c - 17; // the port at 0x1408 stays
    image.Int(0x14B4 + 4 * i, 12).Int(0x1560 + 4 * i, 3);
    image.Text(0x160C + 32 * i, 32, "Windgeschwindigkeit 10 m").Text(0x1B6C + 8 * i, 8, "m/s");
    image.Int(0x1CC4 + 4 * i, 2);
    Expect_Formula(image, i, 9);
}

// A cleared channel is not all zero: its name becomes "---".
void Expect_Cleared(Record_Image& image, int c) {
    image.Int(0x238 + 4 * c, 0).Text(0x328 + 32 * c, 32, "---").Text(0xAA8 + 16 * c, 16, "");
    image.Int(0xE68 + 4 * c, 0).Int(0xF58 + 4 * c, 0).Double(0x1048 + 8 * c, 0.0);
    image.Int(0x1228 + 4 * c, 0).Int(0x1318 + 4 * c, 0);
    if (c < 17)
        return;
    const int i = c - 17;
    // Unlike an assignment, clearing writes the port at 0x1408 too. Neither of them touches the
    // EMK table at 0x3B00.
    image.Int(0x1408 + 4 * i, 0).Int(0x14B4 + 4 * i, 0).Int(0x1560 + 4 * i, 0);
    image.Text(0x160C + 32 * i, 32, "").Text(0x1B6C + 8 * i, 8, "").Int(0x1CC4 + 4 * i, 0);
    Expect_Formula(image, i, 0);
}

void Add_Mapping_Rows(const char* direction, const Station_Channels& t, const QByteArray& s) {
    // The size of the member decides how many record bytes are compared, so one row covers a whole
    // table with all its channels.
    const auto row = [&](const char* table, const auto& member, int offset) {
        QTest::addRow("%s %s", direction, table)
            << Bytes_Of(member) << s.mid(offset, int(sizeof member));
    };
    row("Channel_Used", t.Channel_Used, 0x238);
    row("Channel_Sensor", t.Channel_Sensor, 0x328);
    row("Channel_LCD", t.Channel_LCD, 0xAA8);
    row("Channel_Param", t.Channel_Param, 0xE68);
    row("Channel_Vector_Partner", t.Channel_Vector_Partner, 0xF58);
    row("Channel_Offset", t.Channel_Offset, 0x1048);
    row("Channel_Processing", t.Channel_Processing, 0x1228);
    row("Channel_Sensor_Type", t.Channel_Sensor_Type, 0x1318);
    row("Channel_Interface", t.Channel_Interface, 0x1408);
    row("Channel_Protocol", t.Channel_Protocol, 0x14B4);
    row("Channel_Kind", t.Channel_Kind, 0x1560);
    row("Channel_Designation", t.Channel_Designation, 0x160C);
    row("Channel_Unit", t.Channel_Unit, 0x1B6C);
    row("Channel_Decimals", t.Channel_Decimals, 0x1CC4);
    row("Channel_Formula", t.Channel_Formula, 0x1D70);
    row("Channel_EMK", t.Channel_EMK, 0x3B00);
}

constexpr int Channels_Begin = 0x238;
// Twelve doubles of 8 bytes from 0x3B00 give 0x3B60.
constexpr int Channels_End = 0x3B60; // behind the twelve EMK

} // namespace

// Qt Test calls the private slots one after another. A slot ending in _data supplies the rows for
// the slot of the same name without the ending, which fetches the columns by name and type; both
// must agree.
class Tst_Channel_Assignment : public QObject {
    Q_OBJECT
private slots:
    void tables_mirror_the_record_data() {
        QTest::addColumn<QByteArray>("table");
        QTest::addColumn<QByteArray>("field");

        const StationRecord shown = Patterned<StationRecord>();
        Station_Channels from{};
        Channels_From_Station(shown, from);
        Add_Mapping_Rows("from", from, Bytes_Of(shown));

        // Writing back starts from a pattern of its own and an empty record. It does not depend on
        // Channels_From_Station, so two matching mistakes cannot cancel out as they could in a
        // round trip.
        const Station_Channels edited = Patterned<Station_Channels>();
        StationRecord read{};
        Channels_Into_Station(edited, read);
        Add_Mapping_Rows("into", edited, Bytes_Of(read));
    }
    void tables_mirror_the_record() {
        QFETCH(QByteArray, table);
        QFETCH(QByteArray, field);
        QCOMPARE(table, field);
    }

    void reading_back_writes_only_the_channel_part() {
        const StationRecord shown = Patterned<StationRecord>();
        Station_Channels tables{};
        Channels_From_Station(shown, tables);
        // The target holds 0x22 throughout, so what was copied and what was left alone can be told
        // apart on both sides of the channel part.
        const QByteArray after = Station_After(Filled<StationRecord>('\x22'), tables);

        const QByteArray source = Bytes_Of(shown);
        const int length = Channels_End - Channels_Begin;
        QCOMPARE(after.left(Channels_Begin), QByteArray(Channels_Begin, '\x22'));
        QCOMPARE(after.mid(Channels_Begin, length), source.mid(Channels_Begin, length));
        QCOMPARE(after.mid(Channels_End), QByteArray(after.size() - Channels_End, '\x22'));
    }

    // Every row starts from tables where each field holds something else, so that a field the
    // operation should reset but leaves, or should keep but writes, shows as a difference.
    void assign_data() {
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("assign");
        QTest::newRow("S01 analog") << 0 << 1;
        QTest::newRow("S12, its EMK kept") << 11 << 1;
        QTest::newRow("S17 has no extension") << 16 << 1;
        QTest::newRow("S18 is extension 0, port kept") << 17 << 1;
        QTest::newRow("S60 is extension 42") << 59 << 1;
        // The flag is tested against 0, not compared with 1, so -1 has to give the same result as
        // 1.
        QTest::newRow("any flag but 0 assigns") << 30 << -1;
        QTest::newRow("clear S01") << 0 << 0;
        QTest::newRow("clear S17") << 16 << 0;
        QTest::newRow("clear S18, port 0") << 17 << 0;
        QTest::newRow("clear S60") << 59 << 0;
    }
    void assign() {
        QFETCH(int, channel);
        QFETCH(int, assign);
        const StationRecord before = Patterned<StationRecord>();
        Station_Channels tables{};
        // The tables are loaded from the same record they are later written back to. Whatever the
        // operation leaves alone thus returns unchanged.
        Channels_From_Station(before, tables);

        // Clearing must not read the sensor.
        const SensorRecord sensor = assign ? Wind_Sensor() : Filled<SensorRecord>('\xEE');
        Assign_Sensor_To_Kanal(tables, channel, sensor, assign);

        Record_Image expected(0);
        // The expected image starts as the whole record before the operation. Only the fields
        // named by the two helpers are overlaid, so every other byte is expected to stay.
        expected.bytes = Bytes_Of(before);
        if (assign)
            Expect_Assigned(expected, channel);
        else
            Expect_Cleared(expected, channel);
        QCOMPARE(Differences(Station_After(before, tables), expected.bytes), Byte_Ranges{});
    }

    void reassigning_resets_the_channel_settings() {
        StationRecord before = Patterned<StationRecord>();
        Station_Channels tables{};
        Channels_From_Station(before, tables);
        const SensorRecord sensor = Wind_Sensor();
        Assign_Sensor_To_Kanal(tables, 20, sensor, 1);
        // These settings belong to the channel and not to the sensor. Channel 20 is entry 3 of the
        // shorter tables, 20 - 17.
        tables.Channel_Vector_Partner[20] = 22;
        tables.Channel_Offset[20] = 1.5;
        tables.Channel_Interface[3] = 4;
        tables.Channel_Formula[3].Eingang[0] = 5;

        Assign_Sensor_To_Kanal(tables, 20, sensor, 1);
        QCOMPARE(tables.Channel_Vector_Partner[20], 0);
        QCOMPARE(tables.Channel_Offset[20], 0.0);
        QCOMPARE(qint32(tables.Channel_Formula[3].Eingang[0]), 0);
        // The port is the one setting here that survives a new assignment.
        QCOMPARE(tables.Channel_Interface[3], 4);
    }

    void outside_the_channels_nothing_changes_data() {
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("assign");
        QTest::newRow("assign -1") << -1 << 1;
        QTest::newRow("assign 60") << 60 << 1;
        QTest::newRow("clear 60") << 60 << 0;
        // Four times this channel is 2 to the power of 32, which wraps to 0 in 32 bits: a byte
        // offset formed that way would land on the first channel.
        QTest::newRow("clear far beyond") << (1 << 30) << 0;
    }
    void outside_the_channels_nothing_changes() {
        QFETCH(int, channel);
        QFETCH(int, assign);
        const Station_Channels before = Patterned<Station_Channels>();
        Station_Channels tables = before;
        Assign_Sensor_To_Kanal(tables, channel, Wind_Sensor(), assign);
        QCOMPARE(Bytes_Of(tables), Bytes_Of(before));
    }
};

QTEST_GUILESS_MAIN(Tst_Channel_Assignment)
#include "tst_channel_assignment.moc"
