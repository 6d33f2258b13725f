// The logger blocks built from a station and its sensor library: the station block and the
// channel block byte by byte, the kind rules of the channel block, the parts whose layout the
// station record shares, and the missing-sensor message.
#include "records/cfg_build.h"
#include "records/cfg_conventions.h"
#include "records/kanal_block.h"

#include "record_image.h"
#include "support/debug_capture.h"
#include "support/service_hooks.h"
#include "support/test_files.h"
#include "tst_cfg_fixture.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// The image of a block as the logger gets it.
class Block_Image {
public:
    // Starts from 512 zero bytes, the size of one logger block, or from a given image, whose bytes
    // then count as expected wherever nothing is put over them.
    explicit Block_Image(const QByteArray& start = QByteArray(512, '\0')) : bytes(start) {}
    // Stores the value low byte first: 12 at offset 0x000 becomes 0C 00 00 00.
    Block_Image& Int(int offset, qint32 value) {
        return Put(offset, Bytes_Of(qToLittleEndian(value)));
    }
    Block_Image& Hex(int offset, const char* hex) { return Put(offset, QByteArray::fromHex(hex)); }
    // Doubles pass through Swap_Double, which the integers do not. Applying it a second time gives
    // the value back, and the tests below read a block's doubles that way.
    Block_Image& Real(int offset, double value) {
        return Put(offset, Bytes_Of(Swap_Double(value)));
    }
    // Writes one NUL behind the text and nothing further, so the rest of the field keeps what the
    // start image held there.
    Block_Image& Z(int offset, const QByteArray& text) { return Put(offset, text + '\0'); }
    // The sum over all but the last 4 bytes in them.
    QByteArray Closed() {
        // Has to be the last step, since a later put would leave the sum stale. What stood in the
        // last 4 bytes does not matter, as CFG_Checksum leaves them out. Offset 508 presumes an
        // image of 512 bytes.
        Int(508, qint32(CFG_Checksum(bytes)));
        return bytes;
    }

    QByteArray bytes;

private:
    // Replaces as many bytes as it writes, so the image keeps its length as long as offset plus
    // size stays inside it.
    Block_Image& Put(int offset, const QByteArray& raw) {
        bytes.replace(offset, raw.size(), raw);
        return *this;
    }
};

// Made with the same Init_Kanal and Close_Block that the records code offers. A comparison with it
// proves that a block stayed at the defaults, not what the defaults are.
QByteArray Default_Channel_Block() {
    KanalBlock block{};
    Init_Kanal(block);
    Close_Block(block);
    return Bytes_Of(block);
}

StationRecord New_Station() {
    StationRecord station{};
    Init_Station(station);
    // A fixed time in place of whatever Init_Station left, so that the station block can be
    // compared with a constant.
    station.Letzte_Konfiguration = Configured_At();
    return station;
}

// One sensor of kind on channel ch, assigned as the channel pages do.
StationRecord Station_With(int ch, const SensorRecord& sensor) {
    StationRecord station = New_Station();
    Station_Channels tables;
    // The assignment works on separate tables, not on the station: they are filled from it,
    // changed for one channel and written back. Without the last of these steps the station would
    // still name no sensor.
    Channels_From_Station(station, tables);
    Assign_Sensor_To_Kanal(tables, ch, sensor, 1);
    Channels_Into_Station(tables, station);
    // The station refers to its sensor by name. The library has to hold a sensor of that name, or
    // Build reports it missing and sends a default block.
    Use_Library({sensor});
    return station;
}

// Borrows the sensor of channel index 20, named "Sensor 21", and changes nothing but its kind. The
// tests put it on other channels as well, so its name says nothing about where it sits.
SensorRecord Sensor(qint32 kind) {
    SensorRecord sensor = Sensor_Of_Channel(20);
    sensor.Kanaltyp = kind;
    return sensor;
}

// The language file of a test, in code page 1252.
class Language {
public:
    Language(const QString& language, const QByteArray& file_text) {
        // Both settings are globals. dir is a member and so exists before this body runs; its
        // folder with the file lasts as long as the object, which therefore has to outlive the
        // Build call under test.
        Current_Language = language;
        Language_File = dir.path() + QStringLiteral("/") + language + QStringLiteral(".INI");
        if (!Write_File(Language_File, file_text))
            qFatal("language file not written");
    }
    // Goes to German whatever was set before, so the tests that follow do not inherit a foreign
    // language.
    ~Language() { Current_Language = QStringLiteral("DEUTSCH"); }
    // The destructor of a copy would reset the language while the first object is still in use.
    Language(const Language&) = delete;
    Language& operator=(const Language&) = delete;

private:
    QTemporaryDir dir;
};

} // namespace

class Tst_Cfg_Build : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this once, before the first test function.
    void initTestCase() { Cfg_Start_Up(); }

    // The station block of a new station, every field at its place: texts zero-terminated (the
    // name with its blanks), rows as values, every reference "none" as -1.
    void station_block_of_a_new_station() {
        StationRecord station = New_Station();
        // Four letters in a name field of 32 characters. The name is sent untrimmed, so its blanks
        // fill 0x004 to 0x023 and the NUL follows at 0x024.
        Put_Bytes(station.Stationsname, "Nord");
        station.Stationsnummer = 12;
        station.Sensorvariante = -1;
        Stick_Config_File blocks;
        Build(station, blocks);

        Block_Image expected;
        expected.Int(0x000, 12).Z(0x004, QByteArray("Nord").leftJustified(32));
        // The time is the one New_Station sets. The 10 is in minutes: the record holds interval
        // row 5, and the block gets that row's value.
        expected.Int(0x028, 1709649015).Int(0x02C, 10).Int(0x030, 1);
        expected.Int(0x040, 1).Int(0x044, 1);
        expected.Z(0x04C, "192.168.1.1").Z(0x05C, "255.255.255.0").Z(0x06C, "0.0.0.0");
        expected.Int(0x07C, 4648).Int(0x080, 4649);
        // Six ports: default row 8 goes out as the rate 38400, at 0x084 to 0x098, and a 1 for each
        // port follows from 0x09C on.
        for (int k = 0; k < 6; ++k)
            expected.Int(0x084 + 4 * k, 38400).Int(0x09C + 4 * k, 1);
        // The record holds 0 for "none" in these fields. Channels count from 0 in the block, so a
        // 0 here would mean channel 1.
        for (const int ref :
             {0x130, 0x134, 0x144, 0x148, 0x158, 0x15C, 0x160, 0x164, 0x168, 0x170, 0x174,
              0x178, 0x17C, 0x180, 0x184, 0x18C, 0x190, 0x19C, 0x1A0, 0x1A4, 0x1B0})
            expected.Int(ref, -1);
        expected.Hex(0x1A8, "FFFFFFFF");
        // Comparing difference ranges instead of the raw bytes makes a failure name the offset and
        // length of the wrong field.
        QCOMPARE(Differences(Bytes_Of(blocks.Station), expected.Closed()), Byte_Ranges{});
    }

    // 60 channels without a sensor: the defaults with their sum, no message.
    void channels_without_sensors() {
        Msg_Box_Hook boxes;
        // The library is not empty, but no channel names its sensor: an unused library entry must
        // not show up in a block.
        Use_Library({Sensor_Of_Channel(0)});
        Stick_Config_File blocks;
        QCOMPARE(Build(New_Station(), blocks), 0);
        for (const KanalBlock& block : blocks.Kanal)
            QCOMPARE(Bytes_Of(block), Default_Channel_Block());
        // The comparison above would also hold if both sides carried the same wrong sum, so the
        // sum is checked on its own as well.
        QCOMPARE(Check_CFG_Checksum(Block_Bytes(blocks.Kanal[0])), 1);
        QVERIFY(boxes.boxes.isEmpty());
    }

    // The whole channel block of a serial sensor on channel 19, at the offsets the logger reads.
    void channel_block_of_a_serial_sensor() {
        // Indexes count from 0, so 18 is channel 19. The serial and virtual arrays of the station
        // begin at channel 18, which makes this channel their entry 18 - 17 = 1.
        const int ch = 18;
        SensorRecord sensor = Sensor_Of_Channel(ch);
        QCOMPARE(sensor.Kanaltyp, Kind_Serial);
        // The sensor has to be complete before Station_With, which stores its name in the channel
        // and puts it into the library. The leading blanks are there to be trimmed.
        Put_Bytes(sensor.Sensorname, "  Ultraschall 2D");
        sensor.Reserve_088 = 0x0707;
        StationRecord station = Station_With(ch, sensor);
        // Channel settings come after the assignment, so that it cannot overwrite the values the
        // test expects.
        station.Ser_Schnittstelle[ch - 17] = 4;
        station.Kanal_Vektorpartner[ch] = 20;
        station.Kanal_Offset[ch] = -1.25;
        Put_Bytes(station.Kanal_LCD_Name[ch], " WG ");
        Stick_Config_File blocks;
        QCOMPARE(Build(station, blocks), 0);

        // Begins with the defaults, so a field that is not put below is expected to keep its
        // default. The default block's own sum is replaced by Closed.
        Block_Image expected(Default_Channel_Block());
        expected.Int(0x000, 1).Z(0x004, "Ultraschall 2D").Z(0x028, "Ultraschall 2D");
        expected.Z(0x04C, "WG").Z(0x060, "u19");
        expected.Int(0x068, 19).Int(0x06C, 5).Int(0x070, 3).Int(0x074, 4).Int(0x078, 3);
        expected.Int(0x07C, 0x0707).Int(0x080, 19).Int(0x084, 1).Real(0x088, 19.2);
        expected.Int(0x090, 1).Real(0x094, -19).Real(0x09C, 29).Real(0x0A4, -47.5);
        expected.Real(0x0AC, 119).Real(0x0B4, 20.5).Real(0x0BC, -4.75).Int(0x0C4, 1);
        // Six doubles in steps of an eighth, 19, 19.125 and so on to 19.625. Eighths are exact in
        // binary, so the bytes can be compared without rounding.
        for (int i = 0; i < 6; ++i)
            expected.Real(0x0C8 + 8 * i, 19 + i / 8.0);
        expected.Real(0x0F8, -59).Real(0x100, 79).Int(0x108, 1).Int(0x10C, 0).Int(0x110, 1);
        expected.Int(0x114, 4).Int(0x118, 9).Int(0x11C, 3);
        expected.Int(0x1E4, 1).Real(0x1E8, -1.25).Int(0x1F0, 19).Int(0x1F4, 19).Int(0x1F8, 3);
        QCOMPARE(Differences(Bytes_Of(blocks.Kanal[ch]), expected.Closed()), Byte_Ranges{});
    }

    // A virtual channel names itself; its inputs count from 0, its constants are doubles.
    void channel_block_of_a_virtual_sensor() {
        const int ch = 23;
        SensorRecord sensor = Sensor_Of_Channel(ch);
        QCOMPARE(sensor.Kanaltyp, Kind_Virtual);
        StationRecord station = Station_With(ch, sensor);
        // Channel 24 is entry 23 - 17 = 6 of the serial and virtual arrays.
        const int x = ch - 17;
        Put_Bytes(station.Ser_Bezeichnung[x], " Taupunkt ");
        Put_Bytes(station.Ser_Einheit[x], "degC");
        station.Ser_Dezimalstellen[x] = 2;
        Virtual_Formula& formula = station.Ser_Formel[x];
        // Covers both ends of the range and "none": 1, 60, 0, 17, 3 have to arrive as 0, 59, -1,
        // 16, 2. With inputs from 0 to 60, subtracting 1 gives the right result for "none" too.
        const qint32 inputs[5] = {1, 60, 0, 17, 3};
        for (int i = 0; i < 5; ++i) {
            formula.Eingang[i] = inputs[i];
            formula.Konstante[i] = 0.5 * i - 1;
        }
        // Fills the record's 112 characters to the end. Trimming takes the one leading blank, so
        // 111 characters arrive with a NUL behind them; a text cut short by a smaller limit would
        // show here.
        Put_Bytes(formula.Formeltext, QByteArray(" #0 + #5").leftJustified(112, 'x'));
        Stick_Config_File blocks;
        Build(station, blocks);

        const KanalBlock& block = blocks.Kanal[ch];
        // Starts from the built block itself, so the comparison speaks for the fields put below
        // and for no others. The whole layout is compared in the serial test.
        Block_Image expected(Bytes_Of(block));
        expected.Z(0x028, "Taupunkt").Z(0x060, "degC").Int(0x06C, 2);
        for (int i = 0; i < 5; ++i)
            expected.Int(0x120 + 4 * i, inputs[i] - 1).Real(0x134 + 8 * i, 0.5 * i - 1);
        expected.Int(0x15C, sensor.Berechnungsart);
        expected.Z(0x160, QByteArray("#0 + #5").leftJustified(111, 'x'));
        QCOMPARE(Bytes_Of(block).left(0x1FC), expected.bytes.left(0x1FC));
        QCOMPARE(block.Eingang[2], -1);
        // The serial fields belong to the other kind and stay 0 for a virtual sensor.
        QCOMPARE(block.Schnittstelle, 0);
        QCOMPARE(block.Protokoll, 0);
    }

    // A radiation sensor's own sensitivity on channels 1..12 replaces the sensor's line.
    void radiation_sensitivity_data() {
        QTest::addColumn<int>("ch");
        QTest::addColumn<double>("emf");
        QTest::addColumn<double>("gain");
        QTest::addColumn<double>("offset");
        QTest::addColumn<double>("sent_emf");
        // With a sensitivity the gain is 1000 / EMF and the offset drops to 0: 1000 / 12.5 = 80.
        // An EMF of 0 means none is given, which also avoids the division, and the sensor's own
        // 2.0 and 5.0 are sent.
        QTest::newRow("channel 3") << 2 << 12.5 << 80.0 << 0.0 << 12.5;
        QTest::newRow("channel 3 without EMF") << 2 << 0.0 << 2.0 << 5.0 << 0.0;
        // The last channel with an entry of its own: index 11, 1000 / 4 = 250. The row after it is
        // the first channel without one.
        QTest::newRow("channel 12") << 11 << 4.0 << 250.0 << 0.0 << 4.0;
        QTest::newRow("channel 13") << 12 << 12.5 << 2.0 << 5.0 << 0.0;
    }
    void radiation_sensitivity() {
        QFETCH(int, ch);
        QFETCH(double, emf);
        QFETCH(double, gain);
        QFETCH(double, offset);
        QFETCH(double, sent_emf);
        SensorRecord sensor = Sensor(0);
        sensor.Faktor_A = 2.0;
        sensor.Offset_B = 5.0;
        StationRecord station = Station_With(ch, sensor);
        // EMK has no entry for index 12. The value goes to the neighbouring last entry instead, to
        // show that channel 13 does not pick it up.
        if (ch < 12)
            station.EMK[ch] = emf;
        else
            station.EMK[11] = emf; // not this channel's
        Stick_Config_File blocks;
        Build(station, blocks);
        const KanalBlock& block = blocks.Kanal[ch];
        QCOMPARE(Swap_Double(block.Faktor_A), gain);
        QCOMPARE(Swap_Double(block.Offset_B), offset);
        QCOMPARE(Swap_Double(block.EMK), sent_emf);
    }

    // A free formula takes processing and sensor type from the channel, any other calculation
    // from the sensor.
    void virtual_processing_data() {
        QTest::addColumn<qint32>("berechnungsart");
        QTest::addColumn<qint32>("verarbeitung");
        QTest::addColumn<qint32>("sensortyp");
        // The sensor says 11 and 13, the channel 7 and 9. As the four values differ, the result
        // shows which of the two a field came from.
        QTest::newRow("free formula") << 0 << 7 << 9;
        QTest::newRow("calculation 3") << 3 << 11 << 13;
    }
    void virtual_processing() {
        QFETCH(qint32, berechnungsart);
        QFETCH(qint32, verarbeitung);
        QFETCH(qint32, sensortyp);
        SensorRecord sensor = Sensor(Kind_Virtual);
        sensor.Berechnungsart = berechnungsart;
        sensor.Verarbeitung = 11;
        sensor.Sensortyp = 13;
        StationRecord station = Station_With(30, sensor);
        // Set after the assignment, so that the channel and its sensor disagree when Build runs.
        station.Kanal_Verarbeitung[30] = 7;
        station.Kanal_Sensortyp[30] = 9;
        Stick_Config_File blocks;
        Build(station, blocks);
        QCOMPARE(blocks.Kanal[30].Berechnungsart, berechnungsart);
        QCOMPARE(blocks.Kanal[30].Verarbeitung, verarbeitung);
        QCOMPARE(blocks.Kanal[30].Sensortyp, sensortyp);
    }

    void channel_offset_data() {
        QTest::addColumn<double>("offset");
        QTest::addColumn<qint32>("active");
        QTest::newRow("zero") << 0.0 << 0;
        // Negative zero equals zero in a comparison, so it must not switch the offset on, although
        // its sign bit is set.
        QTest::newRow("negative zero") << -0.0 << 0;
        // The flag follows from any value other than zero; there is no threshold below which an
        // offset is dropped.
        QTest::newRow("small") << 0.001 << 1;
        QTest::newRow("negative") << -3.0 << 1;
    }
    void channel_offset() {
        QFETCH(double, offset);
        QFETCH(qint32, active);
        StationRecord station = Station_With(4, Sensor(0));
        station.Kanal_Offset[4] = offset;
        Stick_Config_File blocks;
        Build(station, blocks);
        QCOMPARE(blocks.Kanal[4].Offset_Aktiv, active);
        // The value is sent whether the flag is set or not. QCOMPARE treats 0.0 and -0.0 as equal,
        // so the sign of a zero is not tested here.
        QCOMPARE(Swap_Double(blocks.Kanal[4].Kanal_Offset), offset);
    }

    // Channels 1..17 have no serial or virtual entries: such a sensor there sends its name and
    // the common fields, the fields of its kind stay at the defaults.
    void extension_kinds_below_channel_18_data() {
        QTest::addColumn<qint32>("kind");
        QTest::addColumn<QByteArray>("designation");
        // A serial channel is labelled with the sensor's name. A virtual one takes its label from
        // the station's entry, which does not exist here, so the label stays empty.
        QTest::newRow("serial") << Kind_Serial << QByteArray("Sensor 21");
        QTest::newRow("virtual") << Kind_Virtual << QByteArray();
    }
    void extension_kinds_below_channel_18() {
        QFETCH(qint32, kind);
        QFETCH(QByteArray, designation);
        // Channel 17, the last one without an entry: 16 - 17 = -1 would reach in front of the
        // station's arrays.
        const int ch = 16;
        SensorRecord sensor = Sensor(kind);
        // Differs from the 0 expected in the block, so copying it from the sensor by mistake would
        // be noticed.
        sensor.Berechnungsart = 4;
        StationRecord station = Station_With(ch, sensor);
        Stick_Config_File blocks;
        QCOMPARE(Build(station, blocks), 0);
        const KanalBlock& block = blocks.Kanal[ch];
        QCOMPARE(block.Kanal_Aktiv, 1);
        QCOMPARE(block.Kanaltyp, kind);
        QCOMPARE(Logger_Text(block.Bezeichnung, 36).toByteArray(), designation);
        KanalBlock defaults{};
        Init_Kanal(defaults);
        // Compares the whole field and not just the text up to the first NUL, so that stray bytes
        // behind it count as well.
        QCOMPARE(QByteArray(block.Formeltext, 124), QByteArray(defaults.Formeltext, 124));
        QCOMPARE(block.Schnittstelle, 0);
        QCOMPARE(block.Protokoll, 0);
        QCOMPARE(block.Protokoll_Wert, 0);
        QCOMPARE(block.Berechnungsart, 0);
        for (const qint32 input : block.Eingang)
            QCOMPARE(input, -1);
    }

    // A reference outside 1..60 goes as none, never as -2 or a wrapped value.
    void references_outside_the_channels_go_as_none() {
        StationRecord station = Station_With(40, Sensor(Kind_Virtual));
        // Values on both sides of the valid range. Plainly subtracting 1 would send -3 as -4 and
        // 61 as 60, and would overflow for the lowest integer.
        station.Kanal_Vektorpartner[40] = -3;
        station.Ser_Formel[40 - 17].Eingang[0] = 61;
        station.Ser_Formel[40 - 17].Eingang[1] = std::numeric_limits<qint32>::min();
        station.Wind1_WR_Kanal = -1;
        // A port number rather than a channel, but it goes through the same range rule.
        station.Tunnel_Port_COM = 99;
        station.OC_Settings.OC2.Bereich[1].Bereich_Kanal = -5;
        station.NMEA_Settings.MTW_Kanal[1] = 1000;
        station.DAC_Settings.DAC_Kanal[7] = 61;
        Stick_Config_File blocks;
        Build(station, blocks);
        QCOMPARE(blocks.Kanal[40].Vektorpartner, -1);
        QCOMPARE(blocks.Kanal[40].Eingang[0], -1);
        QCOMPARE(blocks.Kanal[40].Eingang[1], -1);
        QCOMPARE(blocks.Station.Wind1_WR_Kanal, -1);
        QCOMPARE(blocks.Station.Tunnel_Port_COM, -1);
        QCOMPARE(blocks.OC.OC2.Bereich[1].Bereich_Kanal, -1);
        QCOMPARE(blocks.NMEA.MTW_Kanal[1], -1);
        QCOMPARE(blocks.DAC.DAC_Kanal[7], -1);
    }

    // Blocks are cleared first: what the caller's buffers held never reaches the logger.
    void builds_over_used_buffers() {
        // The full station names sensors on its channels; with the matching library Build finds
        // them and returns 0.
        Use_Library(Full_Library());
        const StationRecord station = Full_Station();
        Stick_Config_File clean{};
        // Filled with a byte that is not zero, so a field that Build skips keeps A5 and differs
        // from the clean run.
        Stick_Config_File used = Filled<Stick_Config_File>('\xA5');
        QCOMPARE(Build(station, clean), 0);
        QCOMPARE(Build(station, used), 0);
        // What lies from Reserve on is left out of the comparison; the promise covers the blocks
        // in front of it.
        const qsizetype blocks = offsetof(Stick_Config_File, Reserve);
        QCOMPARE(Differences(Bytes_Of(used).left(blocks), Bytes_Of(clean).left(blocks)),
                 Byte_Ranges{});
    }

    // Every channel naming a sensor the library lost gives its own box and a default block; the
    // name comparison is exact.
    void missing_sensors_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("German") << QStringLiteral("DEUTSCH")
                                << QStringList{"Es wurde zwischenzeitlich folgender Sensor in der "
                                               "Datenbank gelöscht:\r\n\r\nGelöscht 1\r\n",
                                               "Es wurde zwischenzeitlich folgender Sensor in der "
                                               "Datenbank gelöscht:\r\n\r\nsensor 08\r\n"};
        // In the file's text an underscore stands for a blank and a bar for a line break, so
        // "Sensor_deleted|meanwhile:_" becomes two lines, the second ending in a blank. The
        // sensor's name follows on a line of its own, without the closing line break of the German
        // text.
        QTest::newRow("language file") << QStringLiteral("ENGLISH")
                                       << QStringList{"Sensor deleted\r\nmeanwhile: \r\nGelöscht 1",
                                                      "Sensor deleted\r\nmeanwhile: \r\nsensor 08"};
    }
    void missing_sensors() {
        QFETCH(QString, language);
        QFETCH(QStringList, texts);
        // The German row gets the file too, but its expected text is the built-in one: the file
        // must not be used for that language.
        Language file(language, "[MLSTATION]\r\nmsgText_23=Sensor_deleted|meanwhile:_\r\n");
        StationRecord station = Full_Station();
        // The byte F6 is ö in code page 1252 and has to reach the box as that character. The
        // leading blank is cut from the name shown.
        Put_Bytes(station.Kanal_Sensor[3], " Gel\xF6scht 1");
        // Differs from the library's name in the case of its first letter and so counts as
        // missing.
        Put_Bytes(station.Kanal_Sensor[7], "sensor 08");
        Use_Library(Full_Library());
        int owner = 0; // stands for the window; the box service only passes it on
        Station_Window = reinterpret_cast<QWidget*>(&owner);
        Msg_Box_Hook boxes;
        // Two channels lack their sensor, so two boxes are announced before Build opens them.
        boxes.expect(2);
        Stick_Config_File blocks;
        const qint32 err = Build(station, blocks);
        // Cleared before the first QCOMPARE, because a failing one returns at once and would leave
        // the global pointing at a local variable that is gone.
        Station_Window = nullptr;

        // The result says that something was missing, not how much: two lost sensors still give 1.
        QCOMPARE(err, 1);
        QCOMPARE(boxes.boxes.size(), 2);
        for (int i = 0; i < 2; ++i) {
            const Msg_Box_Request& box = boxes.boxes[i];
            QCOMPARE(box.text, texts[i]);
            QCOMPARE(box.caption, QStringLiteral("KORVEL_Cmd"));
            QCOMPARE(box.buttons, Msg_Buttons::Ok);
            QCOMPARE(box.icon, Msg_Icon::Error);
            QCOMPARE(box.owner, reinterpret_cast<QWidget*>(&owner));
        }
        QCOMPARE(Bytes_Of(blocks.Kanal[3]), Default_Channel_Block());
        QCOMPARE(Bytes_Of(blocks.Kanal[7]), Default_Channel_Block());
        // A missing sensor does not end the build: the channel right behind and the last one are
        // still filled.
        QCOMPARE(blocks.Kanal[8].Kanal_Aktiv, 1);
        QCOMPARE(Logger_Text(blocks.Kanal[59].Sensorname, 36).toByteArray(), Sensor_Name(59));
    }

    // The switching outputs go byte for byte but for the references, the range bounds and the
    // blank reserve.
    void switching_output_block() {
        const StationRecord station = Full_Station();
        Stick_Config_File blocks;
        Build(station, blocks);

        const QByteArray pc = Bytes_Of(station.OC_Settings);
        // The first 0x168 = 360 bytes are the record's; 148 blanks and 4 bytes for the sum
        // complete the 512.
        Block_Image expected(pc.left(0x168) + QByteArray(148, ' ') + QByteArray(4, '\0'));
        // Channels from 1 become channels from 0, and 0 becomes -1. The full station holds channel
        // numbers in range, so no other case is needed.
        for (const int ref : {0x04C, 0x06C, 0x084, 0x09C, 0x100, 0x120, 0x138, 0x150}) {
            const qint32 channel = qFromLittleEndian<qint32>(pc.constData() + ref);
            expected.Int(ref, channel == 0 ? -1 : channel - 1);
        }
        for (const int real :
             {0x074, 0x07C, 0x08C, 0x094, 0x0A4, 0x0AC, 0x128, 0x130, 0x140, 0x148, 0x158, 0x160}) {
            double value;
            // Copied instead of cast: an offset such as 0x074 = 116 is not a multiple of 8, so a
            // double may not be read there through a pointer.
            std::memcpy(&value, pc.constData() + real, 8);
            expected.Real(real, value);
        }
        QCOMPARE(Differences(Bytes_Of(blocks.OC), expected.Closed()), Byte_Ranges{});
        // Reads one reference through its field name, which ties the offsets above to the struct:
        // channel 60 arrives as 59.
        QCOMPARE(blocks.OC.OC2.Fehler_Kanal, 59);
    }

    // The NMEA integers go as they are but for the 19 references; the text is sent empty.
    void nmea_block() {
        const StationRecord station = Full_Station();
        Stick_Config_File blocks;
        Build(station, blocks);

        const QByteArray pc = Bytes_Of(station.NMEA_Settings);
        // 0x15C = 348 bytes of integers and 164 zero bytes, which hold the empty text and the
        // place of the sum.
        Block_Image expected(pc.left(0x15C) + QByteArray(164, '\0'));
        for (const int ref : {0x024, 0x02C, 0x054, 0x05C, 0x084, 0x0A8, 0x0AC, 0x0B0, 0x0D4, 0x0F8,
                              0x0FC, 0x120, 0x124, 0x128, 0x148, 0x14C, 0x150, 0x154, 0x158})
            expected.Int(ref, qFromLittleEndian<qint32>(pc.constData() + ref) - 1);
        QCOMPARE(Differences(Bytes_Of(blocks.NMEA), expected.Closed()), Byte_Ranges{});
    }

    // A mean on a wind channel is coded by pair and quantity; the later pair wins.
    void analog_output_codes_data() {
        QTest::addColumn<bool>("pair1");
        QTest::addColumn<bool>("pair2");
        QTest::addColumn<qint32>("channel");
        QTest::addColumn<qint32>("kind");
        QTest::addColumn<qint32>("code");
        // Pair 1: speed 5, direction 6; pair 2: speed 7, direction 6.
        QTest::newRow("instant value") << true << true << 5 << 0 << 0;
        // For means on a pair's channel the code is 4 * (pair - 1) + 2 * (kind - 1), plus 1 for
        // direction or 2 for speed. Pair 1 speed over 10 minutes gives 0 + 0 + 2 = 2, pair 2
        // direction over 2 minutes 4 + 2 + 1 = 7.
        QTest::newRow("pair 1 speed, 10 min") << true << false << 5 << 1 << 2;
        QTest::newRow("pair 1 speed, 2 min") << true << false << 5 << 2 << 4;
        QTest::newRow("pair 1 direction, 2 min") << true << false << 6 << 2 << 3;
        QTest::newRow("pair 2 speed, 10 min") << false << true << 7 << 1 << 6;
        QTest::newRow("pair 2 speed, 2 min") << false << true << 7 << 2 << 8;
        QTest::newRow("pair 2 direction, 2 min") << false << true << 6 << 2 << 7;
        // A raw value is sent as 9 even on a wind channel, since 3 already stands for pair 1
        // direction over 2 minutes.
        QTest::newRow("raw value") << true << true << 6 << 3 << 9;
        // Without an active pair the kind goes out as it is, although the channel is still entered
        // as a wind direction.
        QTest::newRow("pair off") << false << false << 6 << 2 << 2;
        // Channel 6 belongs to both pairs. Pair 1 would give 1, pair 2 gives 4 + 0 + 1 = 5.
        QTest::newRow("both directions: pair 2") << true << true << 6 << 1 << 5;
        QTest::newRow("no wind channel") << true << true << 8 << 1 << 1;
        // A kind outside the known ones is passed through, not replaced, even on the speed channel
        // of an active pair.
        QTest::newRow("unknown kind") << true << true << 5 << 7 << 7;
    }
    void analog_output_codes() {
        QFETCH(bool, pair1);
        QFETCH(bool, pair2);
        QFETCH(qint32, channel);
        QFETCH(qint32, kind);
        QFETCH(qint32, code);
        StationRecord station = New_Station();
        station.Wind1_Aktiv = pair1 ? 1 : 0;
        station.Wind1_WG_Kanal = 5;
        // Both pairs share direction channel 6, which is what lets one row test which of them
        // takes precedence.
        station.Wind1_WR_Kanal = 6;
        station.Wind2_Aktiv = pair2 ? 1 : 0;
        station.Wind2_WG_Kanal = 7;
        station.Wind2_WR_Kanal = 6;
        station.DAC_Settings.DAC_Kanal[3] = channel;
        station.DAC_Settings.DAC_Datenart[3] = kind;
        Stick_Config_File blocks;
        Build(station, blocks);
        QCOMPARE(blocks.DAC.DAC_Datenart[3], code);
        QCOMPARE(blocks.DAC.DAC_Kanal[3], channel - 1);
    }

    // The analog outputs: channels from 0, bounds exchanged, module and text byte for byte.
    void analog_output_block() {
        const StationRecord station = Full_Station();
        Stick_Config_File blocks;
        Build(station, blocks);

        const QByteArray pc = Bytes_Of(station.DAC_Settings);
        Block_Image expected(pc.left(0x1FC) + QByteArray(4, '\0'));
        // The codes expected for the full station's eight outputs, written out so that the test
        // does not repeat the coding rule it checks.
        const qint32 codes[8] = {2, 3, 6, 7, 4, 1, 0, 9};
        for (int i = 0; i < 8; ++i) {
            const qint32 channel = station.DAC_Settings.DAC_Kanal[i];
            expected.Int(0x004 + 4 * i, channel == 0 ? -1 : channel - 1);
            expected.Int(0x024 + 4 * i, codes[i]);
        }
        // 32 bounds of 8 bytes each from 0x044 up to 0x144; the bytes around the numbers stay as
        // the record has them.
        for (int at = 0x044; at < 0x144; at += 8) {
            double value;
            std::memcpy(&value, pc.constData() + at, 8);
            expected.Real(at, value);
        }
        QCOMPARE(Differences(Bytes_Of(blocks.DAC), expected.Closed()), Byte_Ranges{});
    }

    // The DV block is always empty, the customer block the station's with a fresh sum.
    void dv_and_customer_blocks() {
        const StationRecord station = Full_Station();
        Stick_Config_File blocks;
        Build(station, blocks);
        QCOMPARE(Bytes_Of(blocks.DV), QByteArray(512, '\0'));
        // An empty block needs no closing: its bytes sum to 0, and the 0 in its last 4 bytes
        // already matches.
        QCOMPARE(Check_CFG_Checksum(Block_Bytes(blocks.DV)), 1);
        // Closed overwrites the last 4 bytes, so a sum that the station's copy brings along is not
        // what the logger is expected to get.
        Block_Image kunde(Bytes_Of(station.Kunde_Block));
        QCOMPARE(Bytes_Of(blocks.Kunde), kunde.Closed());
    }

    // Every block the build makes passes the check.
    void every_block_is_closed() {
        // Full station and full library, so the sums are taken over filled blocks; zero blocks
        // would pass without being closed. The DV block has its check in the test above.
        Use_Library(Full_Library());
        Stick_Config_File blocks;
        QCOMPARE(Build(Full_Station(), blocks), 0);
        QCOMPARE(Check_CFG_Checksum(Block_Bytes(blocks.Station)), 1);
        QCOMPARE(Check_CFG_Checksum(Block_Bytes(blocks.Kunde)), 1);
        QCOMPARE(Check_CFG_Checksum(Block_Bytes(blocks.OC)), 1);
        QCOMPARE(Check_CFG_Checksum(Block_Bytes(blocks.NMEA)), 1);
        QCOMPARE(Check_CFG_Checksum(Block_Bytes(blocks.DAC)), 1);
        for (const KanalBlock& block : blocks.Kanal)
            QCOMPARE(Check_CFG_Checksum(Block_Bytes(block)), 1);
    }
};

// Runs without a GUI application, so no real window can be opened: message boxes have to be caught
// by a hook. The moc include behind it is needed because the Q_OBJECT class is defined in a source
// file.
QTEST_GUILESS_MAIN(Tst_Cfg_Build)
#include "tst_cfg_build.moc"
