// A station and its missing sensors rebuilt from a logger's blocks, against real data files: the
// round trip with what survives it, the sensors stored once and never overwritten, and blocks
// whose values no station page would make.
#include "records/cfg_conventions.h"
#include "records/cfg_rebuild.h"
#include "records/tdf_access.h"

#include "record_image.h"
#include "support/debug_capture.h"
#include "tst_cfg_fixture.h"
#include "tst_tdf_fixture.h"

#include <QtTest>
#include <limits>

namespace {

SensorRecord Stored_Sensor(const QByteArray& name, qint32& status) {
    SensorRecord sensor{};
    TDF_Sensor(TDF_GetEqual, sensor, name.leftJustified(Sensor_Key_Size), status);
    return sensor;
}

QList<QByteArray> Stored_Sensor_Names() {
    QList<QByteArray> names;
    SensorRecord sensor{};
    qint32 status = -1;
    TDF_Sensor(TDF_GetFirst, sensor, QByteArray(32, ' '), status);
    while (status == 0) {
        names.append(QByteArray(sensor.Sensorname, Sensor_Key_Size).trimmed());
        TDF_Sensor(TDF_GetNext, sensor, QByteArray(32, ' '), status);
    }
    return names;
}

void Insert_Sensor(SensorRecord sensor) {
    qint32 status = -1;
    TDF_Sensor(TDF_Insert, sensor, QByteArray(sensor.Sensorname, Sensor_Key_Size), status);
    QCOMPARE(status, 0);
}

// What a full station comes back as: the PC link and the logger parameter at the defaults, the
// texts the blocks do not carry blank or empty, the kind-bound extension fields at what the
// channel block sends.
StationRecord Expected_Back(const StationRecord& sent, const Stick_Config_File& blocks) {
    StationRecord expected = sent;
    StationRecord defaults{};
    Init_Station(defaults);
    Copy_Station_Comm(defaults, expected);
    expected.SNAP_Adresse = sent.Stationsnummer;
    Put_Bytes(expected.Seriennummer, "SN-0815");
    Put_Bytes(expected.MAC_Adresse, "00:11:22:33:44:55");
    Put_Bytes(expected.Firmware, "KORVEL V2.17");
    for (int ch = 0; ch < Channel_Count; ++ch)
        expected.Kanal_Logger_Parameter[ch] = 0;
    for (int x = 0; x < Extension_Count; ++x) {
        const qint32 kind = Kind_Of_Channel(x + First_Extension_Channel);
        if (kind != Kind_Virtual) {
            Put_Bytes(expected.Ser_Bezeichnung[x], Sensor_Name(x + First_Extension_Channel));
            expected.Ser_Formel[x].Berechnungsart = 0;
        }
        if (kind != Kind_Serial)
            expected.Ser_Protokoll[x] = 0;
    }
    std::memset(expected.NMEA_Settings.NMEA_Text, 0, sizeof expected.NMEA_Settings.NMEA_Text);
    std::memset(expected.DAC_Settings.Reserve, 0, sizeof expected.DAC_Settings.Reserve);
    std::memset(&expected.DV_Block, 0, sizeof expected.DV_Block);
    expected.Kunde_Block.Checksumme = blocks.Kunde.Checksumme;
    return expected;
}

// The sensor a channel block of the full station gives: what the channel sent in place of the
// sensor's own fields.
SensorRecord Expected_Sensor(const StationRecord& station, int ch) {
    SensorRecord sensor = Sensor_Of_Channel(ch);
    const qint32 kind = sensor.Kanaltyp;
    Put_Bytes(sensor.Kurzbezeichnung, "LCD " + QByteArray::number(ch + 1));
    if (kind == Kind_Virtual) {
        const int x = ch - First_Extension_Channel;
        std::memcpy(sensor.Bezeichnung, station.Ser_Bezeichnung[x], 32);
        std::memcpy(sensor.Einheit, station.Ser_Einheit[x], 8);
        sensor.Dezimalstellen = station.Ser_Dezimalstellen[x];
    } else {
        Put_Bytes(sensor.Bezeichnung, Sensor_Name(ch));
        sensor.Berechnungsart = 0;
    }
    if (kind != Kind_Serial) {
        sensor.Protokoll = 0;
        sensor.Protokoll_Wert = 0;
    }
    if (Free_Formula(ch)) {
        sensor.Verarbeitung = station.Kanal_Verarbeitung[ch];
        sensor.Sensortyp = station.Kanal_Sensortyp[ch];
    }
    if (ch < Analog_Channel_Count && station.EMK[ch] != 0.0) {
        sensor.Faktor_A = 1000.0 / station.EMK[ch];
        sensor.Offset_B = 0.0;
    }
    return sensor;
}

// A block of a channel in use naming name, the rest the defaults.
KanalBlock Named_Block(const QByteArray& name, qint32 tolerance) {
    KanalBlock block{};
    Init_Kanal(block);
    block.Kanal_Aktiv = 1;
    Put_Bytes(block.Sensorname, name, '\0');
    block.Toleranz = tolerance;
    return block;
}

Stick_Config_File Empty_Blocks() {
    Stick_Config_File blocks{};
    for (KanalBlock& block : blocks.Kanal)
        Init_Kanal(block);
    return blocks;
}

} // namespace

class Tst_Cfg_Rebuild : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Cfg_Start_Up(); }

    // A station with all 60 channels sent and fetched back: equal but for what the blocks do
    // not carry; every sensor stored with what its channel block holds.
    void round_trip() {
        Data_Store store(false);
        OPEN_STORE(store);
        Use_Library(Full_Library());
        const StationRecord sent = Full_Station();
        Stick_Config_File blocks;
        QCOMPARE(Build(sent, blocks), 0);

        IdentitatBlock identity{};
        Put_Bytes(identity.Seriennummer, "  SN-0815", '\0');
        StationStatusRecord status{};
        Put_Bytes(status.MAC_Adresse, " 00:11:22:33:44:55", '\0');
        Put_Bytes(status.Firmware, "KORVEL V2.17 ", '\0');
        StationRecord back = Filled<StationRecord>('\x5A');
        QCOMPARE(Rebuild(blocks, back, identity, status), 1);

        QCOMPARE(Differences(Bytes_Of(back), Bytes_Of(Expected_Back(sent, blocks))), Byte_Ranges{});
        QCOMPARE(Stored_Sensor_Names().size(), Channel_Count);
        for (int ch = 0; ch < Channel_Count; ++ch) {
            qint32 found = -1;
            const SensorRecord stored = Stored_Sensor(Sensor_Name(ch), found);
            QCOMPARE(found, 0);
            QCOMPARE(Differences(Bytes_Of(stored), Bytes_Of(Expected_Sensor(sent, ch))),
                     Byte_Ranges{});
        }
    }

    // A channel with the defaults is not in use and names "---"; one marked in use after a bad
    // check keeps the mark. Neither makes a sensor.
    void channels_without_a_sensor_data() {
        QTest::addColumn<qint32>("used");
        QTest::newRow("defaults") << 0;
        QTest::newRow("in use after a bad check") << 1;
    }
    void channels_without_a_sensor() {
        QFETCH(qint32, used);
        Data_Store store(false);
        OPEN_STORE(store);
        Stick_Config_File blocks = Empty_Blocks();
        blocks.Kanal[5].Kanal_Aktiv = used;
        StationRecord station;
        QCOMPARE(Rebuild(blocks, station), 0);
        QCOMPARE(station.Kanal_Aktiv[5], used);
        QCOMPARE(QByteArray(station.Kanal_Sensor[5], 32), QByteArray("---").leftJustified(32));
        QCOMPARE(station.Kanal_Vektorpartner[5], 0);
        QVERIFY(Stored_Sensor_Names().isEmpty());
    }

    // A blank name marks the channel not in use, whatever the block says.
    void a_blank_name_is_not_in_use() {
        Data_Store store(false);
        OPEN_STORE(store);
        Stick_Config_File blocks = Empty_Blocks();
        blocks.Kanal[2] = Named_Block("   ", 1);
        StationRecord station;
        QCOMPARE(Rebuild(blocks, station), 0);
        QCOMPARE(station.Kanal_Aktiv[2], 0);
        QVERIFY(Stored_Sensor_Names().isEmpty());
    }

    // The library keeps its own definition of a name it holds; created says a sensor was named.
    void an_existing_sensor_stays() {
        Data_Store store(false);
        OPEN_STORE(store);
        SensorRecord own = Sensor_Of_Channel(0);
        own.Toleranz = 512;
        Insert_Sensor(own);
        Stick_Config_File blocks = Empty_Blocks();
        blocks.Kanal[0] = Named_Block(Sensor_Name(0), 7);
        Debug_Capture debug;
        StationRecord station;
        QCOMPARE(Rebuild(blocks, station), 1);
        QCOMPARE(debug.lines, QStringList{"Sensor bereits vorhanden"});
        qint32 found = -1;
        QCOMPARE(Bytes_Of(Stored_Sensor(Sensor_Name(0), found)), Bytes_Of(own));
        QCOMPARE(station.Kanal_Aktiv[0], 1);
    }

    // Two channels naming one new sensor store it once, from the lower channel.
    void a_new_sensor_on_two_channels_is_stored_once() {
        Data_Store store(false);
        OPEN_STORE(store);
        Stick_Config_File blocks = Empty_Blocks();
        blocks.Kanal[9] = Named_Block("Regen", 9);
        blocks.Kanal[3] = Named_Block("Regen", 3);
        Debug_Capture debug;
        StationRecord station;
        QCOMPARE(Rebuild(blocks, station), 1);
        QCOMPARE(Stored_Sensor_Names(), QList<QByteArray>{"Regen"});
        qint32 found = -1;
        QCOMPARE(Stored_Sensor("Regen", found).Toleranz, 3);
        QCOMPARE(debug.lines, QStringList{"Sensor bereits vorhanden"});
    }

    void analog_output_kinds_data() {
        QTest::addColumn<qint32>("code");
        QTest::addColumn<qint32>("kind");
        QTest::newRow("instant") << 0 << 0;
        QTest::newRow("pair 2 speed, 10 min") << 6 << 1;
        QTest::newRow("pair 1 direction, 2 min") << 3 << 2;
        QTest::newRow("pair 2 speed, 2 min") << 8 << 2;
        QTest::newRow("raw") << 9 << 3;
        QTest::newRow("unknown code keeps the default") << 12 << 0;
        QTest::newRow("negative code keeps the default") << -1 << 0;
    }
    void analog_output_kinds() {
        QFETCH(qint32, code);
        QFETCH(qint32, kind);
        Stick_Config_File blocks = Empty_Blocks();
        blocks.DAC.DAC_Datenart[6] = code;
        blocks.DAC.DAC_Kanal[6] = 59;
        StationRecord station;
        Rebuild(blocks, station);
        QCOMPARE(station.DAC_Settings.DAC_Datenart[6], kind);
        QCOMPARE(station.DAC_Settings.DAC_Kanal[6], 60);
    }

    // Texts without a NUL are read whole and cut to the station's field.
    void texts_without_a_nul() {
        Stick_Config_File blocks = Empty_Blocks();
        std::memset(blocks.Station.Stationsname, 'N', sizeof blocks.Station.Stationsname);
        StationStatusRecord status{};
        std::memset(status.MAC_Adresse, 'M', sizeof status.MAC_Adresse);
        std::memset(status.Firmware, 'F', sizeof status.Firmware);
        StationRecord station;
        Rebuild(blocks, station, {}, status);
        QCOMPARE(QByteArray(station.Stationsname, 32), QByteArray(32, 'N'));
        QCOMPARE(QByteArray(station.MAC_Adresse, 20), QByteArray(20, 'M'));
        QCOMPARE(QByteArray(station.Firmware, 32), QByteArray(32, 'F'));
    }

    // Blocks no station page would make: every value taken as it comes, nothing read out of
    // bounds, the one sensor they name stored once.
    void values_no_page_would_make() {
        Data_Store store(false);
        OPEN_STORE(store);
        Stick_Config_File blocks = Filled<Stick_Config_File>('\xA5');
        constexpr qint32 pattern = qint32(0xA5A5A5A5);
        blocks.Kanal[0].Vektorpartner = std::numeric_limits<qint32>::max();
        blocks.Station.Schiffstyp = -1;
        Debug_Capture debug;
        StationRecord station;
        QCOMPARE(Rebuild(blocks, station), 1);
        QCOMPARE(debug.lines.size(), Channel_Count - 1); // "Sensor bereits vorhanden"

        QCOMPARE(station.Kanal_Vektorpartner[0], std::numeric_limits<qint32>::min());
        QCOMPARE(station.Kanal_Vektorpartner[1], pattern + 1);
        QCOMPARE(station.Schiffstyp, 0);
        QCOMPARE(station.Stationsnummer, pattern);
        QCOMPARE(station.Mittelwert_Intervall, 5);
        QCOMPARE(station.COM_Baud[2], 8);
        QCOMPARE(station.Sensorvariante, qint16(0xA5A5));
        QCOMPARE(station.Kanal_Aktiv[59], pattern);
        QCOMPARE(station.Ser_Formel[42].Eingang[4], pattern + 1);
        QCOMPARE(station.DAC_Settings.DAC_Datenart[0], 0);
        QCOMPARE(Stored_Sensor_Names(), QList<QByteArray>{QByteArray(32, '\xA5')});
    }
};

QTEST_GUILESS_MAIN(Tst_Cfg_Rebuild)
#include "tst_cfg_rebuild.moc"
