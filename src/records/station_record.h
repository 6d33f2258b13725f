#pragma once

#include "records/dac_settings.h"
#include "records/dv_block.h"
#include "records/kunde_block.h"
#include "records/nmea_settings.h"
#include "records/oc_settings.h"

#include <QtGlobal>
#include <cstddef>

// One station of "DX-STATION.TDF" and of the ".STA" exchange files, keyed by its first 32 bytes:
// how the PC reaches the logger, the logger's own settings and its 60 channels. Texts are code
// page 1252, blank-padded, no terminator (but inside the five 512-byte parts at the end); doubles
// are native; channel references count from 1 (0 = none); choices hold their list row.

constexpr int Station_Key_Size = 32;
constexpr int Channel_Count = 60;           // S01..S60, index c = 0..59
constexpr int First_Extension_Channel = 17; // S18, the first serial or virtual channel
constexpr int Extension_Count = Channel_Count - First_Extension_Channel; // S18..S60
constexpr int Analog_Channel_Count = 12;                                 // S01..S12
constexpr int Logger_Port_Count = 6;                                     // COM1..COM6
constexpr int Virtual_Input_Count = 5;

#pragma pack(push, 1)

// A virtual channel's calculation over the inputs #0..#4 and the constants #5..#9.
struct Virtual_Formula {
    qint32 Eingang[Virtual_Input_Count]; // channel 1..60, 0 none
    double Konstante[Virtual_Input_Count];
    qint32 Berechnungsart; // row of Formel; 0 = the free Formeltext
    char Formeltext[112];
};

struct StationRecord {
    char Stationsname[32];
    qint32 Stationsnummer;
    qint32 SNAP_Adresse; // the link's address when 0 or more; negative: Stationsnummer
    char Seriennummer[12];
    char MAC_Adresse[20];
    char Firmware[32];
    double Letzte_Konfiguration; // OLE date, local time
    qint32 Mittelwert_Intervall; // row of Intervall_Array
    qint32 Extremwerte;
    qint32 Betriebsart;
    qint32 Momentanwert_3s;

    // The PC's side of the link; the logger never gets these.
    qint32 PC_Port; // number of a Port_List entry, 0 = TCP
    qint32 PC_Baud_Index;
    qint32 PC_Handshake;
    qint32 Verbindungsart; // 0 online, 1 modem
    qint32 Timeout;        // reply time-out in seconds less one
    qint32 Max_Fehler;     // retries of a command
    char Telefonnummer[20];
    qint32 Max_Aufbaudauer; // seconds
    qint32 Pause_nach_Connect;
    qint32 Max_Wahlwiederholung;

    qint32 USB_Host_On;
    qint32 Ethernet_Power_On;
    qint32 COM1_RS422_Power_On;
    qint16 Werksdefinition; // non-zero: factory definition
    qint16 Schreibschutz;
    char IP_Adresse[16];
    char Subnet[16];
    char Gateway[16];
    qint32 SNAP_Port;
    qint32 UDP_Port;

    // The logger's ports COM1..COM6; the rows are those of each port's own lists.
    qint32 COM_Baud[Logger_Port_Count]; // row of Baud_Array
    qint32 COM_Datenbits[Logger_Port_Count];
    qint32 COM_Stopbits[Logger_Port_Count];
    qint32 COM_Parity[Logger_Port_Count];
    qint32 COM_Norm[Logger_Port_Count];
    qint32 COM_Handshake[Logger_Port_Count];
    qint32 COM_Protokoll[Logger_Port_Count]; // row of Seriell_Protokoll

    qint32 Wind1_Aktiv;
    qint32 Wind1_WR_Kanal;
    qint32 Wind1_WG_Kanal;
    qint32 Wind1_WR_Berechnung;
    qint32 Wind1_WG_Berechnung;
    qint32 Wind2_Aktiv;
    qint32 Wind2_WR_Kanal;
    qint32 Wind2_WG_Kanal;
    qint32 Wind2_WR_Berechnung;
    qint32 Wind2_WG_Berechnung;

    // Ship; the COM fields are 0 "---" or 1..5 for COM1..COM5.
    qint32 Bordrechner_Redundant;
    qint32 Bordrechner_COM;
    qint32 Rechner2_COM;
    qint32 Heading_Kanal;
    qint32 Speed_Kanal;
    qint32 Course_Kanal;
    qint32 Bordrechner_Aktiv;
    char Reserve_01EC[10];
    qint16 Sensorvariante;

    char PC_Host[56];
    qint32 PC_SNAP_Port;
    qint32 PC_UDP_Port;

    // Channel tables, index c = 0..59.
    qint32 Kanal_Aktiv[Channel_Count];
    char Kanal_Sensor[Channel_Count][32]; // sensor key, "---" when none
    char Kanal_LCD_Name[Channel_Count][16];
    qint32 Kanal_Logger_Parameter[Channel_Count];
    qint32 Kanal_Vektorpartner[Channel_Count];
    double Kanal_Offset[Channel_Count];
    qint32 Kanal_Verarbeitung[Channel_Count];
    qint32 Kanal_Sensortyp[Channel_Count];

    // Serial and virtual channels S18..S60, index c - First_Extension_Channel.
    qint32 Ser_Schnittstelle[Extension_Count]; // logger port 1..6, 0 none
    qint32 Ser_Protokoll[Extension_Count];
    qint32 Ser_Kanaltyp[Extension_Count];
    char Ser_Bezeichnung[Extension_Count][32];
    char Ser_Einheit[Extension_Count][8];
    qint32 Ser_Dezimalstellen[Extension_Count];
    Virtual_Formula Ser_Formel[Extension_Count];

    double EMK[Analog_Channel_Count]; // radiation sensors' sensitivity, 0 = the sensor's scaling
    char Reserve_3B60[8];

    // Ship, continued; the COM fields as above.
    qint32 Tunnel_Aktiv;
    qint32 Tunnel_Redundant;
    qint32 Tunnel_Hauptrechner_COM;
    qint32 Tunnel_Rechner2_COM;
    qint32 Tunnel_Port_COM;
    qint32 Funktionsart; // 0 one sensor, 1 two sensors
    qint32 PT_WR_Kanal;
    qint32 PT_WG_Kanal;
    qint32 STB_WR_Kanal;
    qint32 STB_WG_Kanal;
    qint32 TrueWind_WR_Kanal;
    qint32 TrueWind_WG_Kanal;
    qint32 PTSTB_WR_Kanal;
    qint32 PTSTB_WG_Kanal;
    qint32 Wind_Correction;
    qint32 Schiffstyp;

    // The logger's own 512-byte parts.
    ::OC_Settings OC_Settings;
    ::NMEA_Settings NMEA_Settings;
    ::DAC_Settings DAC_Settings;
    ::DV_Block DV_Block;
    ::Kunde_Block Kunde_Block;
};

#pragma pack(pop)

static_assert(sizeof(Virtual_Formula) == 176);
static_assert(offsetof(Virtual_Formula, Konstante) == 0x14);
static_assert(offsetof(Virtual_Formula, Berechnungsart) == 0x3C);
static_assert(offsetof(Virtual_Formula, Formeltext) == 0x40);

static_assert(sizeof(StationRecord) == 17832);
static_assert(offsetof(StationRecord, Stationsnummer) == 0x0020);
static_assert(offsetof(StationRecord, SNAP_Adresse) == 0x0024);
static_assert(offsetof(StationRecord, Seriennummer) == 0x0028);
static_assert(offsetof(StationRecord, MAC_Adresse) == 0x0034);
static_assert(offsetof(StationRecord, Firmware) == 0x0048);
static_assert(offsetof(StationRecord, Letzte_Konfiguration) == 0x0068);
static_assert(offsetof(StationRecord, Mittelwert_Intervall) == 0x0070);
static_assert(offsetof(StationRecord, Extremwerte) == 0x0074);
static_assert(offsetof(StationRecord, Betriebsart) == 0x0078);
static_assert(offsetof(StationRecord, Momentanwert_3s) == 0x007C);
static_assert(offsetof(StationRecord, PC_Port) == 0x0080);
static_assert(offsetof(StationRecord, PC_Baud_Index) == 0x0084);
static_assert(offsetof(StationRecord, PC_Handshake) == 0x0088);
static_assert(offsetof(StationRecord, Verbindungsart) == 0x008C);
static_assert(offsetof(StationRecord, Timeout) == 0x0090);
static_assert(offsetof(StationRecord, Max_Fehler) == 0x0094);
static_assert(offsetof(StationRecord, Telefonnummer) == 0x0098);
static_assert(offsetof(StationRecord, Max_Aufbaudauer) == 0x00AC);
static_assert(offsetof(StationRecord, Pause_nach_Connect) == 0x00B0);
static_assert(offsetof(StationRecord, Max_Wahlwiederholung) == 0x00B4);
static_assert(offsetof(StationRecord, USB_Host_On) == 0x00B8);
static_assert(offsetof(StationRecord, Ethernet_Power_On) == 0x00BC);
static_assert(offsetof(StationRecord, COM1_RS422_Power_On) == 0x00C0);
static_assert(offsetof(StationRecord, Werksdefinition) == 0x00C4);
static_assert(offsetof(StationRecord, Schreibschutz) == 0x00C6);
static_assert(offsetof(StationRecord, IP_Adresse) == 0x00C8);
static_assert(offsetof(StationRecord, Subnet) == 0x00D8);
static_assert(offsetof(StationRecord, Gateway) == 0x00E8);
static_assert(offsetof(StationRecord, SNAP_Port) == 0x00F8);
static_assert(offsetof(StationRecord, UDP_Port) == 0x00FC);
static_assert(offsetof(StationRecord, COM_Baud) == 0x0100);
static_assert(offsetof(StationRecord, COM_Datenbits) == 0x0118);
static_assert(offsetof(StationRecord, COM_Stopbits) == 0x0130);
static_assert(offsetof(StationRecord, COM_Parity) == 0x0148);
static_assert(offsetof(StationRecord, COM_Norm) == 0x0160);
static_assert(offsetof(StationRecord, COM_Handshake) == 0x0178);
static_assert(offsetof(StationRecord, COM_Protokoll) == 0x0190);
static_assert(offsetof(StationRecord, Wind1_Aktiv) == 0x01A8);
static_assert(offsetof(StationRecord, Wind1_WR_Kanal) == 0x01AC);
static_assert(offsetof(StationRecord, Wind1_WG_Kanal) == 0x01B0);
static_assert(offsetof(StationRecord, Wind1_WR_Berechnung) == 0x01B4);
static_assert(offsetof(StationRecord, Wind1_WG_Berechnung) == 0x01B8);
static_assert(offsetof(StationRecord, Wind2_Aktiv) == 0x01BC);
static_assert(offsetof(StationRecord, Wind2_WR_Kanal) == 0x01C0);
static_assert(offsetof(StationRecord, Wind2_WG_Kanal) == 0x01C4);
static_assert(offsetof(StationRecord, Wind2_WR_Berechnung) == 0x01C8);
static_assert(offsetof(StationRecord, Wind2_WG_Berechnung) == 0x01CC);
static_assert(offsetof(StationRecord, Bordrechner_Redundant) == 0x01D0);
static_assert(offsetof(StationRecord, Bordrechner_COM) == 0x01D4);
static_assert(offsetof(StationRecord, Rechner2_COM) == 0x01D8);
static_assert(offsetof(StationRecord, Heading_Kanal) == 0x01DC);
static_assert(offsetof(StationRecord, Speed_Kanal) == 0x01E0);
static_assert(offsetof(StationRecord, Course_Kanal) == 0x01E4);
static_assert(offsetof(StationRecord, Bordrechner_Aktiv) == 0x01E8);
static_assert(offsetof(StationRecord, Reserve_01EC) == 0x01EC);
static_assert(offsetof(StationRecord, Sensorvariante) == 0x01F6);
static_assert(offsetof(StationRecord, PC_Host) == 0x01F8);
static_assert(offsetof(StationRecord, PC_SNAP_Port) == 0x0230);
static_assert(offsetof(StationRecord, PC_UDP_Port) == 0x0234);
static_assert(offsetof(StationRecord, Kanal_Aktiv) == 0x0238);
static_assert(offsetof(StationRecord, Kanal_Sensor) == 0x0328);
static_assert(offsetof(StationRecord, Kanal_LCD_Name) == 0x0AA8);
static_assert(offsetof(StationRecord, Kanal_Logger_Parameter) == 0x0E68);
static_assert(offsetof(StationRecord, Kanal_Vektorpartner) == 0x0F58);
static_assert(offsetof(StationRecord, Kanal_Offset) == 0x1048);
static_assert(offsetof(StationRecord, Kanal_Verarbeitung) == 0x1228);
static_assert(offsetof(StationRecord, Kanal_Sensortyp) == 0x1318);
static_assert(offsetof(StationRecord, Ser_Schnittstelle) == 0x1408);
static_assert(offsetof(StationRecord, Ser_Protokoll) == 0x14B4);
static_assert(offsetof(StationRecord, Ser_Kanaltyp) == 0x1560);
static_assert(offsetof(StationRecord, Ser_Bezeichnung) == 0x160C);
static_assert(offsetof(StationRecord, Ser_Einheit) == 0x1B6C);
static_assert(offsetof(StationRecord, Ser_Dezimalstellen) == 0x1CC4);
static_assert(offsetof(StationRecord, Ser_Formel) == 0x1D70);
static_assert(offsetof(StationRecord, EMK) == 0x3B00);
static_assert(offsetof(StationRecord, Reserve_3B60) == 0x3B60);
static_assert(offsetof(StationRecord, Tunnel_Aktiv) == 0x3B68);
static_assert(offsetof(StationRecord, Tunnel_Redundant) == 0x3B6C);
static_assert(offsetof(StationRecord, Tunnel_Hauptrechner_COM) == 0x3B70);
static_assert(offsetof(StationRecord, Tunnel_Rechner2_COM) == 0x3B74);
static_assert(offsetof(StationRecord, Tunnel_Port_COM) == 0x3B78);
static_assert(offsetof(StationRecord, Funktionsart) == 0x3B7C);
static_assert(offsetof(StationRecord, PT_WR_Kanal) == 0x3B80);
static_assert(offsetof(StationRecord, PT_WG_Kanal) == 0x3B84);
static_assert(offsetof(StationRecord, STB_WR_Kanal) == 0x3B88);
static_assert(offsetof(StationRecord, STB_WG_Kanal) == 0x3B8C);
static_assert(offsetof(StationRecord, TrueWind_WR_Kanal) == 0x3B90);
static_assert(offsetof(StationRecord, TrueWind_WG_Kanal) == 0x3B94);
static_assert(offsetof(StationRecord, PTSTB_WR_Kanal) == 0x3B98);
static_assert(offsetof(StationRecord, PTSTB_WG_Kanal) == 0x3B9C);
static_assert(offsetof(StationRecord, Wind_Correction) == 0x3BA0);
static_assert(offsetof(StationRecord, Schiffstyp) == 0x3BA4);
static_assert(offsetof(StationRecord, OC_Settings) == 0x3BA8);
static_assert(offsetof(StationRecord, NMEA_Settings) == 0x3DA8);
static_assert(offsetof(StationRecord, DAC_Settings) == 0x3FA8);
static_assert(offsetof(StationRecord, DV_Block) == 0x41A8);
static_assert(offsetof(StationRecord, Kunde_Block) == 0x43A8);

// Every field with a default, the five parts included; Letzte_Konfiguration becomes now. The
// reserve at 0x01EC and the bytes the parts' initialisers leave alone stay as they were.
void Init_Station(StationRecord& station);

// Carries the PC's way of reaching a station (port, line, modem, TCP host and ports) from source
// into target; every other byte of target stays.
void Copy_Station_Comm(const StationRecord& source, StationRecord& target);

// The station chosen for the workplace; windows edit copies and write them back.
extern StationRecord Current_Station;
