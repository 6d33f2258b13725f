/*
 * Lays out the 512 bytes in which a station's settings go to the logger. It is a layout alone,
 * without conversion code. The fields stand in another order and partly in other widths than in
 * StationRecord, so a block has to be filled field by field, not by copying the record's bytes.
 * Packing to one byte and the assertions below fix each position.
 */
#pragma once

#include "records/station_record.h"

#include <QtGlobal>
#include <cstddef>

// The logger's station block. Fields are named after the station record's fields they come from,
// in the logger's form: zero-terminated texts, the configuration time in seconds since 1970, the
// interval in minutes, baud rates as rates, and every *_Kanal, *_COM and Schiffstyp counted
// from 0 with -1 for none.

#pragma pack(push, 1)

struct Station_Block {
    // Number before name, the reverse of the record, where the name comes first as the key.
    qint32 Stationsnummer;
    // 32 characters, the terminating zero and three spare bytes, which bring the next field to
    // 0x028.
    char Stationsname[36];       // all 32 characters, trailing blanks included
    // The record holds this time as an OLE date, in days, with 1970-01-01 as day 25569: 25570.5
    // becomes 1.5 * 86400 = 129600. As a signed 32-bit count it ends in January 2038.
    qint32 Konfigurationszeit;   // local seconds since 1970-01-01
    // The record holds a list row instead: the default row 5 stands here as 10.
    qint32 Mittelwert_Intervall; // minutes
    qint32 Extremwerte;
    qint32 Betriebsart;
    qint32 Momentanwert_3s;
    qint32 USB_Host_On;
    qint32 Ethernet_Power_On;
    qint32 COM1_RS422_Power_On;
    // The two 16-bit flags share four bytes; widening one of them would move every field from
    // IP_Adresse on.
    qint16 Werksdefinition;
    qint16 Schreibschutz;
    // 16 bytes just hold the longest dotted address, 15 characters, and its terminating zero.
    char IP_Adresse[16];
    char Subnet[16];
    char Gateway[16];
    // The logger's own ports; the record's PC_SNAP_Port and PC_UDP_Port have no place in this
    // block.
    qint32 SNAP_Port;
    qint32 UDP_Port;
    // Each of these seven tables takes 6 * 4 = 24 bytes, so another Logger_Port_Count would shift
    // everything behind them. The record's row 8 stands here as 38400.
    qint32 COM_Baud[Logger_Port_Count]; // the rate itself
    qint32 COM_Datenbits[Logger_Port_Count];
    qint32 COM_Stopbits[Logger_Port_Count];
    qint32 COM_Parity[Logger_Port_Count];
    qint32 COM_Norm[Logger_Port_Count];
    qint32 COM_Handshake[Logger_Port_Count];
    qint32 COM_Protokoll[Logger_Port_Count];
    qint32 Wind1_Aktiv;
    // The record's channels 1..60 become 0..59 and its 0 becomes -1. A 0 copied over unchanged
    // would name the first channel instead of none.
    qint32 Wind1_WR_Kanal;
    qint32 Wind1_WG_Kanal;
    qint32 Wind1_WR_Berechnung;
    qint32 Wind1_WG_Berechnung;
    qint32 Wind2_Aktiv;
    qint32 Wind2_WR_Kanal;
    qint32 Wind2_WG_Kanal;
    qint32 Wind2_WR_Berechnung;
    qint32 Wind2_WG_Berechnung;
    qint32 Bordrechner_Redundant;
    // The record's 1..5 become 0..4 and its "---" row 0 becomes -1.
    qint32 Bordrechner_COM;
    qint32 Rechner2_COM;
    qint32 Heading_Kanal;
    qint32 Speed_Kanal;
    qint32 Course_Kanal;
    qint32 Funktionsart;
    qint32 PT_WR_Kanal;
    qint32 PT_WG_Kanal;
    qint32 STB_WR_Kanal;
    qint32 STB_WG_Kanal;
    qint32 TrueWind_WR_Kanal;
    qint32 TrueWind_WG_Kanal;
    // Stands between the true-wind and PTSTB channels here, but right behind Course_Kanal in the
    // record, so the ship fields cannot be copied as one run.
    qint32 Bordrechner_Aktiv;
    qint32 PTSTB_WR_Kanal;
    qint32 PTSTB_WG_Kanal;
    qint32 Tunnel_Aktiv;
    qint32 Tunnel_Redundant;
    qint32 Tunnel_Hauptrechner_COM;
    qint32 Tunnel_Rechner2_COM;
    qint32 Tunnel_Port_COM;
    // Sign extension turns a 16-bit 0xFFFF into -1, not 65535.
    qint32 Sensorvariante; // the record's 16 bits, sign-extended
    qint32 Wind_Correction;
    // The default record's 0 becomes -1 here.
    qint32 Schiffstyp;
    // Fills the block from 0x1B4 up to the check-sum at 0x1FC; a new field must take its bytes
    // from here.
    char Reserve_Text[72]; // written empty
    // The last four of the 512 bytes, the same slot as in OC_Settings.
    quint32 Checksumme;
};

#pragma pack(pop)

// A field added, removed or resized stops the build here or at the first offset that moved.
// Stationsnummer needs no line of its own, being at offset 0.
static_assert(sizeof(Station_Block) == 512);
static_assert(offsetof(Station_Block, Stationsname) == 0x004);
static_assert(offsetof(Station_Block, Konfigurationszeit) == 0x028);
static_assert(offsetof(Station_Block, Mittelwert_Intervall) == 0x02C);
static_assert(offsetof(Station_Block, Extremwerte) == 0x030);
static_assert(offsetof(Station_Block, Betriebsart) == 0x034);
static_assert(offsetof(Station_Block, Momentanwert_3s) == 0x038);
static_assert(offsetof(Station_Block, USB_Host_On) == 0x03C);
static_assert(offsetof(Station_Block, Ethernet_Power_On) == 0x040);
static_assert(offsetof(Station_Block, COM1_RS422_Power_On) == 0x044);
static_assert(offsetof(Station_Block, Werksdefinition) == 0x048);
static_assert(offsetof(Station_Block, Schreibschutz) == 0x04A);
static_assert(offsetof(Station_Block, IP_Adresse) == 0x04C);
static_assert(offsetof(Station_Block, Subnet) == 0x05C);
static_assert(offsetof(Station_Block, Gateway) == 0x06C);
static_assert(offsetof(Station_Block, SNAP_Port) == 0x07C);
static_assert(offsetof(Station_Block, UDP_Port) == 0x080);
static_assert(offsetof(Station_Block, COM_Baud) == 0x084);
static_assert(offsetof(Station_Block, COM_Datenbits) == 0x09C);
static_assert(offsetof(Station_Block, COM_Stopbits) == 0x0B4);
static_assert(offsetof(Station_Block, COM_Parity) == 0x0CC);
static_assert(offsetof(Station_Block, COM_Norm) == 0x0E4);
static_assert(offsetof(Station_Block, COM_Handshake) == 0x0FC);
static_assert(offsetof(Station_Block, COM_Protokoll) == 0x114);
static_assert(offsetof(Station_Block, Wind1_Aktiv) == 0x12C);
static_assert(offsetof(Station_Block, Wind1_WR_Kanal) == 0x130);
static_assert(offsetof(Station_Block, Wind1_WG_Kanal) == 0x134);
static_assert(offsetof(Station_Block, Wind1_WR_Berechnung) == 0x138);
static_assert(offsetof(Station_Block, Wind1_WG_Berechnung) == 0x13C);
static_assert(offsetof(Station_Block, Wind2_Aktiv) == 0x140);
static_assert(offsetof(Station_Block, Wind2_WR_Kanal) == 0x144);
static_assert(offsetof(Station_Block, Wind2_WG_Kanal) == 0x148);
static_assert(offsetof(Station_Block, Wind2_WR_Berechnung) == 0x14C);
static_assert(offsetof(Station_Block, Wind2_WG_Berechnung) == 0x150);
static_assert(offsetof(Station_Block, Bordrechner_Redundant) == 0x154);
static_assert(offsetof(Station_Block, Bordrechner_COM) == 0x158);
static_assert(offsetof(Station_Block, Rechner2_COM) == 0x15C);
static_assert(offsetof(Station_Block, Heading_Kanal) == 0x160);
static_assert(offsetof(Station_Block, Speed_Kanal) == 0x164);
static_assert(offsetof(Station_Block, Course_Kanal) == 0x168);
static_assert(offsetof(Station_Block, Funktionsart) == 0x16C);
static_assert(offsetof(Station_Block, PT_WR_Kanal) == 0x170);
static_assert(offsetof(Station_Block, PT_WG_Kanal) == 0x174);
static_assert(offsetof(Station_Block, STB_WR_Kanal) == 0x178);
static_assert(offsetof(Station_Block, STB_WG_Kanal) == 0x17C);
static_assert(offsetof(Station_Block, TrueWind_WR_Kanal) == 0x180);
static_assert(offsetof(Station_Block, TrueWind_WG_Kanal) == 0x184);
static_assert(offsetof(Station_Block, Bordrechner_Aktiv) == 0x188);
static_assert(offsetof(Station_Block, PTSTB_WR_Kanal) == 0x18C);
static_assert(offsetof(Station_Block, PTSTB_WG_Kanal) == 0x190);
static_assert(offsetof(Station_Block, Tunnel_Aktiv) == 0x194);
static_assert(offsetof(Station_Block, Tunnel_Redundant) == 0x198);
static_assert(offsetof(Station_Block, Tunnel_Hauptrechner_COM) == 0x19C);
static_assert(offsetof(Station_Block, Tunnel_Rechner2_COM) == 0x1A0);
static_assert(offsetof(Station_Block, Tunnel_Port_COM) == 0x1A4);
static_assert(offsetof(Station_Block, Sensorvariante) == 0x1A8);
static_assert(offsetof(Station_Block, Wind_Correction) == 0x1AC);
static_assert(offsetof(Station_Block, Schiffstyp) == 0x1B0);
static_assert(offsetof(Station_Block, Reserve_Text) == 0x1B4);
static_assert(offsetof(Station_Block, Checksumme) == 0x1FC);
