/*
 * Holds the workplace's current station, fills a station record with defaults and copies the PC's
 * link settings from one record to another. Init_Station sets the single fields itself, clears two
 * runs of integers by offset, leaves the channel tables to Init_Channels and ends with the
 * initialisers of the five logger parts.
 */
#include "records/station_record.h"

#include "platform/cp1252.h"
#include "platform/dates.h"
#include "platform/program_state.h"
#include "records/empty_channel.h"

#include <QByteArrayView>
#include <algorithm>
#include <cstring>

// Starts as zero bytes, not as Init_Station's defaults: until a station is stored here its texts
// hold NULs instead of blanks, and PC_Port 0 means TCP.
StationRecord Current_Station{};

namespace {

// The first port whose name holds "KORVEL", else COM1.
qint32 Default_PC_Port() {
    // Port_List_Last is an index, not a count, and is held within the array; when it is negative
    // the loop does not run and COM1 results.
    const int last = std::min(Port_List_Last, static_cast<qint32>(Port_List_Size - 1));
    for (int i = 0; i <= last; ++i) {
        const Port_Entry& entry = Port_List[i];
        if (QByteArrayView(entry.Name, sizeof entry.Name).contains("KORVEL"))
            return entry.Number;
    }
    return 1;
}

// Zeroes the bytes from one field's offset up to another's.
void Zero_Fields(StationRecord& station, std::size_t from, std::size_t to) {
    // The end offset is exclusive and must not lie before the start, or the unsigned length wraps
    // round. Fit for number fields only: a text needs blanks, not zero bytes.
    std::memset(reinterpret_cast<char*>(&station) + from, 0, to - from);
}

void Init_Channels(StationRecord& station) {
    for (int c = 0; c < Channel_Count; ++c) {
        station.Kanal_Aktiv[c] = 0;
        // An unused channel carries the "---" mark, not a blank key.
        Put_Text(station.Kanal_Sensor[c], QString::fromLatin1(No_Sensor));
        Put_Text(station.Kanal_LCD_Name[c], QString());
        station.Kanal_Logger_Parameter[c] = 0;
        station.Kanal_Vektorpartner[c] = 0;
        station.Kanal_Offset[c] = 0.0;
        station.Kanal_Verarbeitung[c] = 0;
        station.Kanal_Sensortyp[c] = 0;
    }
    // Entry i belongs to channel S18 + i: 0 is S18, 42 is S60.
    for (int i = 0; i < Extension_Count; ++i) {
        station.Ser_Kanaltyp[i] = 0;
        station.Ser_Schnittstelle[i] = 0;
        station.Ser_Protokoll[i] = 0;
        Put_Text(station.Ser_Bezeichnung[i], QString());
        Put_Text(station.Ser_Einheit[i], QString());
        station.Ser_Dezimalstellen[i] = 0;
        Virtual_Formula& formula = station.Ser_Formel[i];
        for (int k = 0; k < Virtual_Input_Count; ++k) {
            formula.Eingang[k] = 0;
            formula.Konstante[k] = 0.0;
        }
        // Row 0 picks the free formula text, which the next line blanks, so a new virtual channel
        // calculates from no formula.
        formula.Berechnungsart = 0;
        Put_Text(formula.Formeltext, QString());
    }
    for (int c = 0; c < Analog_Channel_Count; ++c)
        station.EMK[c] = 0.0;
}

} // namespace

void Init_Station(StationRecord& station) {
    Put_Text(station.Stationsname, QString());
    station.Stationsnummer = 0;
    // Negative, so the link goes by Stationsnummer; 0 would already count as an address.
    station.SNAP_Adresse = -1;
    Put_Text(station.Seriennummer, QString());
    Put_Text(station.MAC_Adresse, QString());
    Put_Text(station.Firmware, QString());
    station.Letzte_Konfiguration = Date_Now();

    station.Betriebsart = 0;
    station.Mittelwert_Intervall = 5; // 10 minutes
    station.Extremwerte = 1;
    station.Momentanwert_3s = 0;

    station.PC_Port = Default_PC_Port();
    station.PC_Baud_Index = 10; // 115200
    station.PC_Handshake = 0;
    station.Verbindungsart = 0;
    station.Timeout = 2; // 3 s
    station.Max_Fehler = 5;
    Put_Text(station.Telefonnummer, QString());
    station.Max_Aufbaudauer = 60;
    station.Pause_nach_Connect = 5;
    station.Max_Wahlwiederholung = 3;

    station.USB_Host_On = 0;
    station.Ethernet_Power_On = 1;
    station.COM1_RS422_Power_On = 1;
    station.Werksdefinition = 0;
    station.Schreibschutz = 0;

    Put_Text(station.IP_Adresse, QStringLiteral("192.168.1.1"));
    Put_Text(station.Subnet, QStringLiteral("255.255.255.0"));
    Put_Text(station.Gateway, QStringLiteral("0.0.0.0"));
    station.SNAP_Port = 4648;
    station.UDP_Port = 4649;
    // The PC's target repeats the logger's address and ports set above; if one default changes,
    // the other must follow.
    Put_Text(station.PC_Host, QStringLiteral("192.168.1.1"));
    station.PC_SNAP_Port = 4648;
    station.PC_UDP_Port = 4649;

    for (int k = 0; k < Logger_Port_Count; ++k) {
        station.COM_Baud[k] = 8;      // 38400
        station.COM_Datenbits[k] = 1; // 8 bits
        station.COM_Stopbits[k] = 0;
        station.COM_Parity[k] = 0;
        station.COM_Norm[k] = 0;
        station.COM_Handshake[k] = 0;
        station.COM_Protokoll[k] = 0;
    }

    // Wind pairs and on-board computer, then the tunnel, ship sensors and ship type: each a run
    // of plain integers.
    Zero_Fields(station, offsetof(StationRecord, Wind1_Aktiv),
                offsetof(StationRecord, Reserve_01EC));
    // Runs from 0x3B68 to 0x3BA8, 16 integers. A field of another kind placed between these bounds
    // would be zeroed too.
    Zero_Fields(station, offsetof(StationRecord, Tunnel_Aktiv),
                offsetof(StationRecord, OC_Settings));
    // Lies behind Reserve_01EC, where the first run stops, so it needs its own line.
    station.Sensorvariante = 0;

    Init_Channels(station);
    // Sits between EMK and Tunnel_Aktiv, outside both the channel tables and the second run.
    std::memset(station.Reserve_3B60, 0, sizeof station.Reserve_3B60);

    Init_OC(station.OC_Settings);
    Init_NMEA(station.NMEA_Settings);
    Init_DAC(station.DAC_Settings);
    Init_DV(station.DV_Block);
    Init_KD(station.Kunde_Block);
}

// The PC's fields lie in two stretches of the record, 0x0080 to 0x00B7 and 0x01F8 to 0x0237, with
// the logger's settings between them. A new PC-side field must be added here by hand, or it stays
// behind.
void Copy_Station_Comm(const StationRecord& source, StationRecord& target) {
    target.PC_Port = source.PC_Port;
    target.PC_Baud_Index = source.PC_Baud_Index;
    target.PC_Handshake = source.PC_Handshake;
    target.Verbindungsart = source.Verbindungsart;
    target.Timeout = source.Timeout;
    target.Max_Fehler = source.Max_Fehler;
    // Copied as raw bytes with the padding, as the field has no terminator to stop at.
    std::memcpy(target.Telefonnummer, source.Telefonnummer, sizeof target.Telefonnummer);
    target.Max_Aufbaudauer = source.Max_Aufbaudauer;
    target.Pause_nach_Connect = source.Pause_nach_Connect;
    target.Max_Wahlwiederholung = source.Max_Wahlwiederholung;
    std::memcpy(target.PC_Host, source.PC_Host, sizeof target.PC_Host);
    target.PC_SNAP_Port = source.PC_SNAP_Port;
    target.PC_UDP_Port = source.PC_UDP_Port;
}
