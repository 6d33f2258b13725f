/*
 * Makes the test data the configuration tests share and wraps the two conversions between a
 * station and the logger's blocks. Values are computed from the channel number, so a field that
 * lands in the wrong place or channel can be told from the right one. Tests call Cfg_Start_Up
 * first, since the tables and dates used here are process-wide, and then put a library into the
 * global All_Sensors with Use_Library. Full_Station or a station of the test's own goes through
 * Build into blocks, and Rebuild turns blocks back into a station.
 */
#pragma once

// A station as the station pages leave it, its sensor library, and the logger's blocks of it, for
// the configuration block tests and the benchmark.

#include "platform/dates.h"
#include "platform/program_state.h"
#include "records/cfg_build.h"
#include "records/cfg_rebuild.h"
#include "records/channel_assignment.h"
#include "records/channel_tables.h"
#include "records/record_lists.h"
#include "records/usb_stick_file.h"
#include "tables/init_global_array.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstring>

// The tables, the dates and the German texts, as the start-up leaves them.
inline void Cfg_Start_Up() {
    Current_Language = QStringLiteral("DEUTSCH");
    Init_Global_Array();
    Init_Unix_Epoch();
}

// N comes from the array itself, and the justified text is cut or padded to exactly N bytes, so
// the copy stays inside both buffers. A text that fills the field leaves no terminating NUL. In an
// 8-byte field "u5" becomes two characters and six pads.
template <std::size_t N> void Put_Bytes(char (&field)[N], const QByteArray& text, char pad = ' ') {
    const QByteArray padded = text.leftJustified(N, pad, true);
    std::memcpy(field, padded.constData(), N);
}

// ch counts from 0, the name from 1: channel 0 gives "Sensor 01", channel 59 "Sensor 60". Two
// digits keep the names in channel order when sorted as keys.
inline QByteArray Sensor_Name(int ch) {
    return "Sensor " + QByteArray::number(ch + 1).rightJustified(2, '0');
}

constexpr qint32 Kind_Serial = 3;
constexpr qint32 Kind_Virtual = 5;

// Channels 1..17 hold analog, digital, state and n/a sensors; from channel 18 on serial and
// virtual ones take turns, every fourth virtual channel with a free formula.
inline qint32 Kind_Of_Channel(int ch) {
    static const qint32 low[] = {0, 1, 2, 4};
    if (ch < First_Extension_Channel)
        return ch < Analog_Channel_Count ? 0 : low[ch % 4];
    // Indexes count from 0, so index 17, channel 18, is odd and virtual, and index 18 is serial.
    return ch % 2 == 0 ? Kind_Serial : Kind_Virtual;
}

// Virtual channels have odd indexes, and ch % 4 == 1 picks 17, 21, 25 and so on but not 19 or 23,
// so both sorts of formula occur in turn.
inline bool Free_Formula(int ch) {
    return Kind_Of_Channel(ch) == Kind_Virtual && ch % 4 == 1;
}

// Every field a value of its own, so that a field sent or read at the wrong place shows.
inline SensorRecord Sensor_Of_Channel(int ch) {
    SensorRecord s{};
    Init_Sensor(s);
    // Remainders keep code fields in a small range, while limits and factors take n itself and so
    // differ on every channel.
    const int n = ch + 1;
    Put_Bytes(s.Sensorname, Sensor_Name(ch));
    Put_Bytes(s.Bezeichnung, "Bezeichnung " + QByteArray::number(n));
    Put_Bytes(s.Kurzbezeichnung, "K" + QByteArray::number(n));
    Put_Bytes(s.Einheit, "u" + QByteArray::number(n));
    s.Windeinheit = n % 4;
    s.Dezimalstellen = n % 7;
    s.Sensortyp = n % 27;
    s.Kanaltyp = Kind_Of_Channel(ch);
    s.Messbereich = n % 5;
    s.Toleranz = n;
    s.Berechnung_3s = n % 2;
    s.Wippenfaktor = 0.2 + n;
    s.Skalierung = n % 6;
    s.Signal_Min = -n;
    s.Signal_Max = 10.0 + n;
    s.Wert_Min = -2.5 * n;
    s.Wert_Max = 100.0 + n;
    s.Faktor_A = 1.5 + n;
    s.Offset_B = -0.25 * n;
    s.Polynom_Ordnung = n % 6;
    // Eighths are exact in binary, so a byte comparison is not upset by rounding: coefficient 1 of
    // channel 1 is 1.125.
    for (int i = 0; i < Coefficient_Count; ++i)
        s.Koeffizient[i] = n + i / 8.0;
    s.Grenze_Min = -40.0 - n;
    s.Grenze_Max = 60.0 + n;
    // Exactly one of these two flags is set on each channel, so swapping them shows.
    s.Unterschreitung = n % 2;
    s.Ueberschreitung = (n + 1) % 2;
    s.Sonderfunktion = n % 6;
    s.Protokoll = n % 10;
    s.Protokoll_Wert = n % 4;
    // 0 stands for a free formula; the other branch gives 1..5 and can't produce it. Index 17 gets
    // 0, index 19 gets 20 % 5 + 1 = 1.
    s.Berechnungsart = Free_Formula(ch) ? 0 : n % 5 + 1;
    s.Verarbeitung = n % 20;
    return s;
}

// All_Sensors as Load_All_Sensors leaves it: entry 0 unused.
inline void Use_Library(const QList<SensorRecord>& sensors) {
    // The old library is replaced, not extended. The count leaves out entry 0, so the sensors are
    // at 1..All_Sensors_Count, and an empty list gives a count of 0 with one entry still there.
    All_Sensors = QList<SensorRecord>(1);
    All_Sensors.append(sensors);
    All_Sensors_Count = qint32(sensors.size());
}

inline QList<SensorRecord> Full_Library() {
    QList<SensorRecord> sensors;
    for (int ch = 0; ch < Channel_Count; ++ch)
        sensors.append(Sensor_Of_Channel(ch));
    return sensors;
}

// A time the logger's seconds hold exactly.
inline double Configured_At() {
    return Unix_To_Date(1709649015); // 2024-03-05 14:30:15
}

// All 60 channels in use, assigned as the channel pages do, then given their own settings; every
// station field and part filled.
inline StationRecord Full_Station() {
    StationRecord station{};
    Init_Station(station);
    Put_Bytes(station.Stationsname, "Helgoland Nord");
    station.Stationsnummer = 4711;
    station.Letzte_Konfiguration = Configured_At();
    station.Mittelwert_Intervall = 6; // 15 minutes
    station.Extremwerte = 1;
    station.Betriebsart = 2;
    station.Momentanwert_3s = 1;
    station.USB_Host_On = 1;
    station.Ethernet_Power_On = 0;
    station.COM1_RS422_Power_On = 1;
    station.Werksdefinition = 1;
    station.Schreibschutz = -1;
    Put_Bytes(station.IP_Adresse, "10.1.2.3");
    Put_Bytes(station.Subnet, "255.255.0.0");
    Put_Bytes(station.Gateway, "10.1.0.254");
    station.SNAP_Port = 5001;
    station.UDP_Port = 5002;
    const qint32 baud_rows[Logger_Port_Count] = {0, 3, 6, 8, 9, 10};
    for (int k = 0; k < Logger_Port_Count; ++k) {
        station.COM_Baud[k] = baud_rows[k];
        station.COM_Datenbits[k] = k % 2;
        station.COM_Stopbits[k] = (k + 1) % 2;
        station.COM_Parity[k] = k % 3;
        station.COM_Norm[k] = k % 2;
        station.COM_Handshake[k] = (k + 1) % 2;
        station.COM_Protokoll[k] = k + 1;
    }
    station.Wind1_Aktiv = 1;
    station.Wind1_WR_Kanal = 2;
    station.Wind1_WG_Kanal = 1;
    station.Wind1_WR_Berechnung = 1;
    station.Wind1_WG_Berechnung = 0;
    station.Wind2_Aktiv = 1;
    station.Wind2_WR_Kanal = 4;
    station.Wind2_WG_Kanal = 3;
    station.Wind2_WR_Berechnung = 0;
    station.Wind2_WG_Berechnung = 1;
    station.Bordrechner_Redundant = 1;
    station.Bordrechner_COM = 2;
    station.Rechner2_COM = 0;
    station.Heading_Kanal = 18;
    station.Speed_Kanal = 20;
    station.Course_Kanal = 60;
    station.Bordrechner_Aktiv = 1;
    station.Sensorvariante = -1;
    station.Tunnel_Aktiv = 1;
    station.Tunnel_Redundant = 1;
    station.Tunnel_Hauptrechner_COM = 3;
    station.Tunnel_Rechner2_COM = 4;
    station.Tunnel_Port_COM = 5;
    station.Funktionsart = 1;
    station.PT_WR_Kanal = 22;
    station.PT_WG_Kanal = 24;
    station.STB_WR_Kanal = 26;
    station.STB_WG_Kanal = 28;
    station.TrueWind_WR_Kanal = 30;
    station.TrueWind_WG_Kanal = 32;
    station.PTSTB_WR_Kanal = 34;
    station.PTSTB_WG_Kanal = 36;
    station.Wind_Correction = 1;
    station.Schiffstyp = 2;

    // The tables are written back before the channels get their own settings below; the other way
    // round the assigned sensor's values would replace those settings.
    Station_Channels tables;
    Channels_From_Station(station, tables);
    for (int ch = 0; ch < Channel_Count; ++ch)
        Assign_Sensor_To_Kanal(tables, ch, Sensor_Of_Channel(ch), 1);
    Channels_Into_Station(tables, station);
    for (int ch = 0; ch < Channel_Count; ++ch) {
        Put_Bytes(station.Kanal_LCD_Name[ch], "LCD " + QByteArray::number(ch + 1));
        // Partners are channel numbers from 1, with 0 for none. The remainder wraps them at 60:
        // index 1 gets 9, index 53 gets 1.
        station.Kanal_Vektorpartner[ch] = ch % 3 == 0 ? 0 : (ch + 7) % 60 + 1;
        station.Kanal_Offset[ch] = ch % 5 == 0 ? 0.0 : 0.5 * ch;
        // No free-formula sensor of the library has 7 or 9 in these fields, so the rebuilt sensor
        // shows whether they came from the station.
        if (Free_Formula(ch)) {
            station.Kanal_Verarbeitung[ch] = 7;
            station.Kanal_Sensortyp[ch] = 9;
        }
    }
    // A value other than 0 replaces the sensor's factor by 1000 / EMK in the rebuilt sensor: 80
    // for 12.5 and 125 for 8.0, with offset 0.
    station.EMK[2] = 12.5;
    station.EMK[5] = 8.0;
    for (int x = 0; x < Extension_Count; ++x) {
        const int ch = x + First_Extension_Channel;
        if (Kind_Of_Channel(ch) == Kind_Serial)
            station.Ser_Schnittstelle[x] = x % 6 + 1;
        if (Kind_Of_Channel(ch) != Kind_Virtual)
            continue;
        Put_Bytes(station.Ser_Bezeichnung[x], "Virtuell " + QByteArray::number(ch + 1));
        Put_Bytes(station.Ser_Einheit[x], "v" + QByteArray::number(ch + 1));
        station.Ser_Dezimalstellen[x] = ch % 5;
        Virtual_Formula& formula = station.Ser_Formel[x];
        for (int i = 0; i < Virtual_Input_Count; ++i) {
            // Input 4 stays unconnected. The others wrap like the partners: index 59 gives 60 for
            // input 0 and 1 for input 1.
            formula.Eingang[i] = i == 4 ? 0 : (ch + i) % 60 + 1;
            formula.Konstante[i] = 0.125 * (ch + i);
        }
        Put_Bytes(formula.Formeltext, Free_Formula(ch) ? "#0 * #5 + #1" : "");
    }

    OC_Settings& oc = station.OC_Settings;
    oc.OC1.Prozess_Aktiv = 1;
    oc.OC1.Start_Zeit = {6, 30, 0};
    oc.OC1.Ende_Zeit = {18, 0, 15};
    oc.OC1.Fehler_Aktiv = 1;
    oc.OC1.Fehler_Verzoegerung = 90;
    oc.OC1.Fehler_Kanal = 0;
    oc.OC2.Zyklus_Aktiv = 1;
    oc.OC2.Zykluszeit = {0, 10, 0};
    oc.OC2.Fehler_Kanal = 60;
    for (int r = 0; r < 3; ++r) {
        oc.OC1.Bereich[r].Bereich_Kanal = r * 20; // none, 20, 40
        // Row 0 gives minus zero, whose sign bit a byte comparison sees.
        oc.OC1.Bereich[r].Bereich_Min = -1.5 * r;
        oc.OC2.Bereich[r].Bereich_Kanal = r + 1;
        oc.OC2.Bereich[r].Bereich_Ausserhalb = 1;
        oc.OC2.Bereich[r].Bereich_Max = 1000.25 + r;
    }

    // The 87 integers of the NMEA part, references among them, all 1..60.
    for (std::size_t i = 0; i < offsetof(NMEA_Settings, NMEA_Text) / 4; ++i) {
        // No value is 0, so a reference left out shows. Entry 59 holds 60, entry 60 starts again
        // at 1, and the last, 86, holds 27.
        const qint32 value = qint32(i % 60 + 1);
        std::memcpy(reinterpret_cast<char*>(&station.NMEA_Settings) + 4 * i, &value, 4);
    }
    Put_Bytes(station.NMEA_Settings.NMEA_Text, "not sent", '\0');

    DAC_Settings& dac = station.DAC_Settings;
    dac.DAC_Aktiv = 1;
    dac.DAC_Schnittstelle = 1;
    const qint32 dac_channels[DAC_Output_Count] = {1, 2, 3, 4, 1, 2, 0, 60};
    // Kinds 1 and 2, the wind means, go only to channels 1..4, the two wind pairs set above.
    // Output 6 has no channel, and output 7 takes the highest one.
    const qint32 dac_kinds[DAC_Output_Count] = {1, 2, 1, 2, 2, 1, 0, 3};
    for (int i = 0; i < DAC_Output_Count; ++i) {
        dac.DAC_Kanal[i] = dac_channels[i];
        dac.DAC_Datenart[i] = dac_kinds[i];
        dac.DAC_Sensor_Start[i] = -10.0 - i;
        dac.DAC_Sensor_Ende[i] = 50.0 + i;
        dac.DAC_Ausgang_Start[i] = 4.0;
        dac.DAC_Ausgang_Ende[i] = 20.0 - i / 4.0;
        dac.DAC_Modul.Modul_A[i] = 0.5f * float(i);
    }
    Put_Bytes(dac.Reserve, "not taken back", '\0');

    // The round trip expects the whole DV block back as zeros, so these letters must not return.
    std::memset(station.DV_Block.DV_Text, 'D', 20);
    Kunde_Block& kunde = station.Kunde_Block;
    Put_Bytes(kunde.Auftrag, "A-17", '\0');
    Put_Bytes(kunde.Kunde_Name, "Wetterdienst", '\0');
    Put_Bytes(kunde.Kunde_Text, "Zeile 1\r\nZeile 2", '\0');
    // Unlike the reserve of the DAC part, this one is expected back unchanged.
    kunde.Reserve = 77;
    Put_Bytes(kunde.Schaltplan, "SP-4", '\0');
    kunde.Checksumme = 0x12345678; // whatever the last fetch left
    return station;
}

// The logger's blocks, held as the stick file holds them.
inline qint32 Build(const StationRecord& station, Stick_Config_File& blocks) {
    // Starts at a value that is not success, so a build that never sets it fails the callers'
    // check for 0.
    qint32 err = -1;
    Build_CFG_Records(station, blocks.Station, blocks.Kunde, blocks.OC, blocks.NMEA, blocks.DAC,
                      blocks.DV, blocks.Kanal, err);
    return err;
}

inline qint32 Rebuild(const Stick_Config_File& blocks, StationRecord& station,
                      const IdentitatBlock& identity = {}, const StationStatusRecord& status = {}) {
    qint32 created = -1;
    Rebuild_STAT_SEN(station, blocks.Station, blocks.Kunde, blocks.OC, blocks.NMEA, blocks.DAC,
                     blocks.DV, blocks.Kanal, identity, status, created);
    return created;
}
