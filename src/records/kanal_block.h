/*
 * Fixes the byte layout of the 512-byte block that describes one channel to the logger. Every
 * double in it is a Logger_Double, so a value has to pass through Swap_Double on its way in and
 * out. Init_Kanal gives the block its unused state, and the offset checks below the struct stop
 * the build when a field moves. The array sizes come from constants of other records, which ties
 * those constants to this layout too.
 */
#pragma once

#include "records/logger_double.h"
#include "records/sensor_record.h"
#include "records/station_record.h"

#include <QtGlobal>
#include <cstddef>

// The logger's block of one channel: the assigned sensor's definition and the channel's own
// settings, in the logger's form (zero-terminated texts, doubles with exchanged halves, Eingang
// and Vektorpartner counted from 0 with -1 for none).

#pragma pack(push, 1)

struct KanalBlock {
    qint32 Kanal_Aktiv;
    // The channel tables keep the sensor key in 32 characters without relying on a NUL; 36 bytes
    // hold such a key and its terminator.
    char Sensorname[36];
    char Bezeichnung[36];
    char LCD_Name[20];
    // Room for 7 characters and the NUL.
    char Einheit[8];
    qint32 Sensortyp;
    qint32 Dezimalstellen;
    qint32 Kanaltyp;
    qint32 Messbereich;
    qint32 Logger_Parameter;
    // Named after its own offset, 0x07C; Init_Kanal sets it to 0.
    qint32 Reserve_07C;
    qint32 Toleranz;
    qint32 Berechnung_3s;
    // Starts at 0.1 in float precision, see Init_Kanal.
    Logger_Double Wippenfaktor;
    qint32 Skalierung;
    // Lies at 0x094, which is no multiple of 8. Logger_Double is an array of bytes and may start
    // anywhere.
    Logger_Double Signal_Min;
    Logger_Double Signal_Max;
    Logger_Double Wert_Min;
    Logger_Double Wert_Max;
    // Starts at 1 while Offset_B starts at 0.
    Logger_Double Faktor_A;
    Logger_Double Offset_B;
    qint32 Polynom_Ordnung;
    // Spans 0x0C8 to 0x0F8, 48 bytes, so the layout holds only while Coefficient_Count is 6.
    Logger_Double Koeffizient[Coefficient_Count];
    Logger_Double Grenze_Min;
    Logger_Double Grenze_Max;
    qint32 Unterschreitung;
    qint32 Ueberschreitung;
    qint32 Sonderfunktion;
    qint32 Schnittstelle; // serial channels: logger port 1..6
    qint32 Protokoll;
    qint32 Protokoll_Wert;
    // Five entries of 4 bytes, 0x120 to 0x134. An unused one is -1, so filling the block with
    // zeros does not clear it.
    qint32 Eingang[Virtual_Input_Count];
    // Runs parallel to Eingang, five entries of 8 bytes up to 0x15C.
    Logger_Double Konstante[Virtual_Input_Count];
    qint32 Berechnungsart;
    // Holds 123 characters at most, plus the NUL.
    char Formeltext[124];
    Logger_Double EMK;
    qint32 Offset_Aktiv; // 1 when Kanal_Offset is not zero
    Logger_Double Kanal_Offset;
    qint32 Verarbeitung;
    // As with Eingang, 0 is the first channel and not "none".
    qint32 Vektorpartner;
    qint32 Windeinheit;
    // The last 4 bytes of the block, 508 to 511.
    quint32 Checksumme;
};

#pragma pack(pop)

// A field added, removed or resized must be balanced elsewhere to keep these 512 bytes.
static_assert(sizeof(KanalBlock) == 512);
static_assert(offsetof(KanalBlock, Sensorname) == 0x004);
static_assert(offsetof(KanalBlock, Bezeichnung) == 0x028);
static_assert(offsetof(KanalBlock, LCD_Name) == 0x04C);
static_assert(offsetof(KanalBlock, Einheit) == 0x060);
static_assert(offsetof(KanalBlock, Sensortyp) == 0x068);
static_assert(offsetof(KanalBlock, Dezimalstellen) == 0x06C);
static_assert(offsetof(KanalBlock, Kanaltyp) == 0x070);
static_assert(offsetof(KanalBlock, Messbereich) == 0x074);
static_assert(offsetof(KanalBlock, Logger_Parameter) == 0x078);
static_assert(offsetof(KanalBlock, Reserve_07C) == 0x07C);
static_assert(offsetof(KanalBlock, Toleranz) == 0x080);
static_assert(offsetof(KanalBlock, Berechnung_3s) == 0x084);
static_assert(offsetof(KanalBlock, Wippenfaktor) == 0x088);
static_assert(offsetof(KanalBlock, Skalierung) == 0x090);
static_assert(offsetof(KanalBlock, Signal_Min) == 0x094);
static_assert(offsetof(KanalBlock, Signal_Max) == 0x09C);
static_assert(offsetof(KanalBlock, Wert_Min) == 0x0A4);
static_assert(offsetof(KanalBlock, Wert_Max) == 0x0AC);
static_assert(offsetof(KanalBlock, Faktor_A) == 0x0B4);
static_assert(offsetof(KanalBlock, Offset_B) == 0x0BC);
static_assert(offsetof(KanalBlock, Polynom_Ordnung) == 0x0C4);
static_assert(offsetof(KanalBlock, Koeffizient) == 0x0C8);
static_assert(offsetof(KanalBlock, Grenze_Min) == 0x0F8);
static_assert(offsetof(KanalBlock, Grenze_Max) == 0x100);
static_assert(offsetof(KanalBlock, Unterschreitung) == 0x108);
static_assert(offsetof(KanalBlock, Ueberschreitung) == 0x10C);
static_assert(offsetof(KanalBlock, Sonderfunktion) == 0x110);
static_assert(offsetof(KanalBlock, Schnittstelle) == 0x114);
static_assert(offsetof(KanalBlock, Protokoll) == 0x118);
static_assert(offsetof(KanalBlock, Protokoll_Wert) == 0x11C);
static_assert(offsetof(KanalBlock, Eingang) == 0x120);
// Fails when Virtual_Input_Count changes: with 6 inputs Konstante would start at 0x138.
static_assert(offsetof(KanalBlock, Konstante) == 0x134);
static_assert(offsetof(KanalBlock, Berechnungsart) == 0x15C);
static_assert(offsetof(KanalBlock, Formeltext) == 0x160);
static_assert(offsetof(KanalBlock, EMK) == 0x1DC);
static_assert(offsetof(KanalBlock, Offset_Aktiv) == 0x1E4);
static_assert(offsetof(KanalBlock, Kanal_Offset) == 0x1E8);
static_assert(offsetof(KanalBlock, Verarbeitung) == 0x1F0);
static_assert(offsetof(KanalBlock, Vektorpartner) == 0x1F4);
static_assert(offsetof(KanalBlock, Windeinheit) == 0x1F8);
static_assert(offsetof(KanalBlock, Checksumme) == 0x1FC);

// A channel not in use named "---": field by field, without clearing first, so the bytes behind a
// text's NUL keep what the block held. The check value becomes 0, not the sum.
void Init_Kanal(KanalBlock& block);
