// A record shown on the pages and read back comes back byte for byte, but for the fields the read
// derives anew or normalises; the station address follows the number typed and its
// confirmation.
#include "records/channel_tables.h"
#include "records/dac_modul.h"
#include "station/station_windows.h"
#include "station_fixture.h"
#include "support/service_hooks.h"
#include "support/test_files.h"

#include <QAbstractButton>
#include <QLineEdit>

#include <cstring>

Q_DECLARE_METATYPE(StationRecord)

namespace {

QByteArray Bytes_Of(const StationRecord& record) {
    return QByteArray(reinterpret_cast<const char*>(&record), sizeof record);
}

template <class T> void Pattern(T& part, int seed) {
    auto* bytes = reinterpret_cast<unsigned char*>(&part);
    for (std::size_t i = 0; i < sizeof part; ++i)
        bytes[i] = static_cast<unsigned char>(seed + i * 7);
}

// Analog outputs as the page shows them: fields that fit their controls, the module record
// computed, the reserve 0.
DAC_Settings Shown_DAC(qint32 betriebsart) {
    DAC_Settings dac{};
    Init_DAC(dac);
    dac.DAC_Schnittstelle = 1;
    const qint32 kinds[DAC_Output_Count] = {0, 2, 3, 5, 12, 12, 12, 15};
    for (int r = 0; r < DAC_Output_Count; ++r) {
        dac.DAC_Kanal[r] = r * 8 + 3;
        dac.DAC_Datenart[r] = r == 2 ? 3 : 0;
        dac.DAC_Sensor_Start[r] = -50.25 + r;
        dac.DAC_Sensor_Ende[r] = 50.5 * r;
        dac.DAC_Ausgang_Start[r] = 4;
        dac.DAC_Ausgang_Ende[r] = 20;
    }
    dac.DAC_Kanal[1] = 19;
    dac.DAC_Datenart[1] = 2; // a mean of the wind pair's speed
    Fill_DAC_Modul(dac, kinds, betriebsart);
    return dac;
}

// Every field set to a value of its own, the lists to items they have.
StationRecord Full_Station(const QString& name) {
    StationRecord station{};
    Init_Station(station);
    Put_Text(station.Stationsname, name);
    station.Stationsnummer = 1234;
    Put_Text(station.Seriennummer, QStringLiteral("SN-00012345"));
    Put_Text(station.MAC_Adresse, QStringLiteral("00:1A:2B:3C:4D:5E"));
    Put_Text(station.Firmware, QStringLiteral("KORVEL 4.12 (2024-03-01)"));
    station.Letzte_Konfiguration = Date_Serial_Time(2024, 5, 6, 7, 8, 9);
    station.Mittelwert_Intervall = 9;
    station.Extremwerte = 0;
    station.Betriebsart = 1;
    station.Momentanwert_3s = 1;
    station.PC_Port = 0;
    station.PC_Baud_Index = 7;
    station.PC_Handshake = 1;
    station.Verbindungsart = 1;
    station.Timeout = 59;
    station.Max_Fehler = 15;
    Put_Text(station.Telefonnummer, QStringLiteral("0049 40 123456"));
    station.Max_Aufbaudauer = 120;
    station.Pause_nach_Connect = 15;
    station.Max_Wahlwiederholung = 0;
    station.USB_Host_On = 1;
    station.Ethernet_Power_On = 0;
    station.COM1_RS422_Power_On = 1;
    Put_Text(station.IP_Adresse, QStringLiteral("10.1.2.3"));
    Put_Text(station.Subnet, QStringLiteral("255.255.0.0"));
    Put_Text(station.Gateway, QStringLiteral("10.1.0.254"));
    station.SNAP_Port = 4648;
    station.UDP_Port = 12345;
    Put_Text(station.PC_Host, QStringLiteral("logger.example.net"));
    station.PC_SNAP_Port = 4650;
    station.PC_UDP_Port = 65535;
    for (int k = 0; k < Logger_Port_Count; ++k) {
        station.COM_Baud[k] = k + 2;
        station.COM_Datenbits[k] = k % 2;
        station.COM_Stopbits[k] = (k + 1) % 2;
        station.COM_Parity[k] = k % 3;
        station.COM_Norm[k] = 1;
        // RTS/CTS on COM1, COM3 and COM6: COM3 to COM6 have no list, and keep what they hold.
        station.COM_Handshake[k] = k == 0 || k == 2 || k == 5 ? 1 : 0;
        station.COM_Protokoll[k] = k + 3;
    }
    station.Wind1_Aktiv = 1;
    station.Wind1_WR_Kanal = 18;
    station.Wind1_WG_Kanal = 19;
    station.Wind2_WR_Berechnung = 1;
    station.Bordrechner_COM = 2;
    station.Heading_Kanal = 44;
    station.Bordrechner_Aktiv = 1;
    station.Tunnel_Aktiv = 1;
    station.Schiffstyp = 3;
    station.PTSTB_WG_Kanal = 60;
    for (int c = 0; c < Channel_Count; ++c) {
        station.Kanal_Aktiv[c] = c % 3 == 0;
        Put_Text(station.Kanal_Sensor[c], QStringLiteral("SENSOR %1").arg(c));
        Put_Text(station.Kanal_LCD_Name[c], QStringLiteral("LCD%1").arg(c));
        station.Kanal_Logger_Parameter[c] = c + 100;
        station.Kanal_Offset[c] = c / 8.0;
        station.Kanal_Verarbeitung[c] = c % 20;
    }
    for (int i = 0; i < Extension_Count; ++i) {
        station.Ser_Protokoll[i] = i % 21;
        Put_Text(station.Ser_Einheit[i], QStringLiteral("m/s"));
        Pattern(station.Ser_Formel[i], i);
    }
    station.EMK[3] = 12.5;
    // The switching outputs and NMEA sentences as the pages give them back: the reserve and the
    // check words 0, the bounds with two decimals, no port flag for a port that is not NMEA.
    Init_OC(station.OC_Settings);
    std::memset(station.OC_Settings.Reserve, 0, sizeof station.OC_Settings.Reserve);
    for (OC_Ausgang* output : {&station.OC_Settings.OC1, &station.OC_Settings.OC2})
        for (OC_Bereich& row : output->Bereich) {
            row.Bereich_Min = -999.99;
            row.Bereich_Max = 9999.99;
        }
    station.Funktionsart = 1;
    station.DAC_Settings = Shown_DAC(station.Betriebsart);
    Pattern(station.Kunde_Block, 5);
    // Bytes the read never writes: they come back as the caller's zeros.
    Pattern(station.DV_Block, 4);
    std::memset(station.Reserve_01EC, 'r', sizeof station.Reserve_01EC);
    std::memset(station.Reserve_3B60, 'r', sizeof station.Reserve_3B60);
    return station;
}

// What a read gives back for a record just shown: the fields it derives or normalises. A
// standard-mode station shown unprotected has its ship fields cleared.
StationRecord Read_Back(StationRecord shown, bool keeps_ship = false) {
    if (!keeps_ship) {
        const auto clear = [&shown](std::size_t first, std::size_t end) {
            std::memset(reinterpret_cast<char*>(&shown) + first, 0, end - first);
        };
        clear(offsetof(StationRecord, Bordrechner_Redundant),
              offsetof(StationRecord, Reserve_01EC));
        clear(offsetof(StationRecord, Tunnel_Aktiv), offsetof(StationRecord, OC_Settings));
    }
    shown.SNAP_Adresse = -1;
    if (shown.Sensorvariante != 0)
        shown.Sensorvariante = 1;
    std::memset(shown.Reserve_01EC, 0, sizeof shown.Reserve_01EC);
    std::memset(shown.Reserve_3B60, 0, sizeof shown.Reserve_3B60);
    std::memset(&shown.DV_Block, 0, sizeof shown.DV_Block);
    return shown;
}

} // namespace

class Tst_Station_Round_Trip : public QObject {
    Q_OBJECT

    std::unique_ptr<Station_Home> home;
    std::unique_ptr<Station_Form> window;

    // The show step alone makes the record the current station, and hands back what it set.
    StationRecord Show(const StationRecord& station) {
        Current_Station = StationRecord{};
        StationRecord shown = station;
        Show_Data_DXSTATION(shown);
        if (Bytes_Of(Current_Station) != Bytes_Of(shown))
            qFatal("the shown record is not the current station");
        return shown;
    }
    StationRecord Read(const StationRecord& named) {
        StationRecord record{};
        std::memcpy(record.Stationsname, named.Stationsname, sizeof record.Stationsname);
        if (!Read_Data_DXSTATION(record))
            qFatal("the read stopped");
        return record;
    }
    QLineEdit* Number() const {
        return HWND_TMALLGEMEIN->Control<QLineEdit>(QStringLiteral("txtStation"));
    }

private slots:
    void initTestCase() {
        Install_Station_Windows();
        Fill_German_Tables(); // the records of the data functions hold table codes
    }
    void init() {
        home = std::make_unique<Station_Home>();
        window = std::make_unique<Station_Form>();
    }
    void cleanup() {
        window.reset();
        home.reset();
    }

    void shown_records_come_back_data() {
        QTest::addColumn<StationRecord>("station");
        QTest::addColumn<int>("master");
        QTest::addColumn<StationRecord>("expected");

        const StationRecord plain = Full_Station(QStringLiteral("Nordmole"));
        QTest::newRow("plain") << plain << 0 << Read_Back(plain);

        StationRecord locked = plain;
        locked.Schreibschutz = 1;
        QTest::newRow("protected") << locked << 0 << Read_Back(locked, true);

        StationRecord factory = plain;
        factory.Werksdefinition = 1;
        QTest::newRow("factory in master mode") << factory << 1 << Read_Back(factory);
        StationRecord factory_locked = Read_Back(factory, true);
        factory_locked.Schreibschutz = 1; // counted as protected outside master mode
        QTest::newRow("factory outside master mode") << factory << 0 << factory_locked;

        StationRecord ship = plain;
        ship.Betriebsart = 3;
        ship.Sensorvariante = 5;
        QTest::newRow("ship, variant 5") << ship << 0 << Read_Back(ship, true);

        StationRecord five_digits = plain;
        five_digits.Stationsnummer = 12345;
        five_digits.SNAP_Port = 80;
        five_digits.PC_SNAP_Port = 99999;
        QTest::newRow("five digits, port 80") << five_digits << 0 << Read_Back(five_digits);

        StationRecord blank = plain;
        Put_Text(blank.IP_Adresse, QString());
        Put_Text(blank.Subnet, QString());
        Put_Text(blank.Gateway, QString());
        Put_Text(blank.PC_Host, QString());
        Put_Text(blank.Telefonnummer, QString());
        QTest::newRow("blank addresses") << blank << 0 << Read_Back(blank);

        // A site text shorter than the stale one before it, as a logger gives it back.
        StationRecord site = plain;
        std::memset(site.Kunde_Block.Schaltplan, 'x', sizeof site.Kunde_Block.Schaltplan);
        std::memcpy(site.Kunde_Block.Schaltplan, "SP-7\0", 5);
        QTest::newRow("site texts with stale bytes") << site << 0 << Read_Back(site);

        // Lists shown without an item for the value read back as none; a port that no entry
        // of the port list has stays the station's.
        StationRecord outside = plain;
        outside.Mittelwert_Intervall = 10;
        outside.Timeout = -3;
        outside.PC_Port = 777;
        StationRecord none = Read_Back(outside);
        none.Mittelwert_Intervall = -1;
        none.Timeout = -1;
        QTest::newRow("values without a list item") << outside << 0 << none;

        // Texts come back as shown: trimmed where shown trimmed, padded with blanks.
        StationRecord texts = plain;
        std::memset(texts.Seriennummer, 0, sizeof texts.Seriennummer);
        std::memcpy(texts.Seriennummer, "SN7", 3);
        Put_Text(texts.Telefonnummer, QStringLiteral("  040 77"));
        StationRecord padded = Read_Back(texts);
        Put_Text(padded.Seriennummer, QStringLiteral("SN7"));
        Put_Text(padded.Telefonnummer, QStringLiteral("040 77"));
        QTest::newRow("texts") << texts << 0 << padded;

        StationRecord fractions = plain;
        fractions.Letzte_Konfiguration += 0.4 / 86400;
        QTest::newRow("fractions of a second") << fractions << 0 << Read_Back(plain);

        // The ports the analog outputs claim come back as the rule forces them.
        StationRecord outputs = plain;
        outputs.DAC_Settings.DAC_Aktiv = 1;
        outputs.DAC_Settings.DAC_Schnittstelle = 0;
        StationRecord forced = Read_Back(outputs);
        for (int k = 2; k < Logger_Port_Count; ++k) {
            forced.COM_Baud[k] = k == 2 ? 8 : 0;
            forced.COM_Datenbits[k] = 1;
            forced.COM_Stopbits[k] = 0;
            forced.COM_Parity[k] = 0;
            forced.COM_Norm[k] = 0;
            forced.COM_Protokoll[k] = k == 2 ? 10 : 0;
        }
        QTest::newRow("analog outputs on") << outputs << 0 << forced;
    }
    void shown_records_come_back() {
        QFETCH(StationRecord, station);
        QFETCH(int, master);
        QFETCH(StationRecord, expected);
        Master_Mode = master;
        const StationRecord shown = Show(station);
        COMPARE_BYTES(Bytes_Of(Read(shown)), Bytes_Of(expected));
        QCOMPARE(Loaded_Station_Number, station.Stationsnummer);
        QCOMPARE(Station_Number_Change, 0);
    }

    // What the general page shows of the numbers.
    void numbers_in_their_masks() {
        StationRecord station = Full_Station(QStringLiteral("Nordmole"));
        station.Stationsnummer = 7;
        station.SNAP_Port = 80;
        station.UDP_Port = 4648;
        station.PC_SNAP_Port = 123456;
        Show(station);
        const auto text = [](const char* name) {
            return HWND_TMALLGEMEIN->Control<QLineEdit>(QString::fromLatin1(name))->text();
        };
        QCOMPARE(text("txtStation"), QStringLiteral("0007"));
        QCOMPARE(text("txtSNAPPort"), QStringLiteral("0080"));
        QCOMPARE(text("txtUDPPort"), QStringLiteral("4648"));
        QCOMPARE(text("txtPCSNAPPort"), QStringLiteral("123456"));
        station.Stationsnummer = 12345;
        Show(station);
        QCOMPARE(text("txtStation"), QStringLiteral("12345"));
    }

    // The station shown before never lends its port to one whose port is not in the list.
    void an_unknown_port_clears_the_choice() {
        StationRecord tcp = Full_Station(QStringLiteral("Nordmole"));
        tcp.PC_Port = 0;
        Show(tcp);
        auto* ports = HWND_TMALLGEMEIN->Control<QComboBox>(QStringLiteral("cbComPort"));
        QCOMPARE(ports->currentIndex(), 0);
        StationRecord gone = tcp;
        gone.PC_Port = 777;
        Show(gone);
        QCOMPARE(ports->currentIndex(), -1);
        QCOMPARE(Read(gone).PC_Port, 777);
    }

    // The address the logger is reached under: typed number, loaded number, confirmation.
    void station_address_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<QString>("typed_after");
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("address");
        QTest::newRow("unchanged") << "0012" << false << QString() << 12 << -1;
        QTest::newRow("changed") << "13" << false << QString() << 13 << 12;
        QTest::newRow("changed and confirmed") << "13" << true << QString() << 13 << 13;
        QTest::newRow("confirmed, changed back") << "13" << true << "12" << 12 << 12;
        QTest::newRow("confirmed unchanged") << "12" << true << QString() << 12 << 12;
        QTest::newRow("emptied") << "" << false << QString() << 0 << 12;
    }
    void station_address() {
        QFETCH(QString, typed);
        QFETCH(bool, confirm);
        QFETCH(QString, typed_after);
        QFETCH(int, number);
        QFETCH(int, address);
        StationRecord station = Full_Station(QStringLiteral("Nordmole"));
        station.Stationsnummer = 12;
        Show(station);
        Number()->setText(typed);
        if (confirm) {
            Msg_Box_Hook boxes;
            boxes.expect(Msg_Result::Ok);
            auto* enter = HWND_TMALLGEMEIN->Control<QAbstractButton>(QStringLiteral("cmdEnter"));
            enter->click();
            QCOMPARE(Station_Number_Change, 1);
        }
        if (!typed_after.isNull())
            Number()->setText(typed_after);
        const StationRecord read = Read(station);
        QCOMPARE(read.Stationsnummer, number);
        QCOMPARE(read.SNAP_Adresse, address);
    }
};

QTEST_MAIN(Tst_Station_Round_Trip)
#include "tst_station_round_trip.moc"
