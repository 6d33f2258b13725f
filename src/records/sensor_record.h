#pragma once

#include <QByteArrayView>
#include <QtGlobal>
#include <cstddef>
#include <span>

// One sensor definition of "DX-SENSOR.TDF" and of the ".SEN" exchange files, keyed by its first
// 32 bytes. Texts are code page 1252, blank-padded, no terminator; choices hold their table row.

constexpr int Sensor_Key_Size = 32;
constexpr int Coefficient_Count = 6; // polynomial coefficients 0..5

// The rows of Kanaltyp and Skalierung that the rules tell apart.
constexpr qint32 Serial_Kind = 3;
constexpr qint32 Virtual_Kind = 5;
constexpr qint32 Polynom_Scaling = 5;

#pragma pack(push, 1)

struct SensorRecord {
    char Sensorname[32];
    qint32 Werksdefinition; // 1 = factory definition: neither erased nor overwritten by a copy
    char Sensordokument[20];
    char Bezeichnung[32];
    char Kurzbezeichnung[16]; // becomes the channel's display name
    char Einheit[8];
    qint32 Windeinheit;      // row of WindEinheit_Array
    qint32 Dezimalstellen;   // 0..6
    qint32 Sensortyp;        // row of PC_Sensor_Typ
    qint32 Kanaltyp;         // row of KanalTyp: 0 analog .. 3 serial, 5 virtual
    qint32 Messbereich;      // row of the channel kind's SEN_Messbereich column
    qint32 Logger_Parameter; // never shown; the logger gets it with the channel
    qint32 Reserve_088;      // always 0; the logger gets it with the channel
    qint32 Toleranz;         // in bits, 0 = 512
    qint32 Berechnung_3s;
    double Wippenfaktor; // amount per tip of a rain gauge
    qint32 Skalierung;
    qint32 Reserve_0A0;
    double Signal_Min;
    double Signal_Max;
    double Wert_Min;
    double Wert_Max;
    double Faktor_A; // the line Y = A * X + B through the two scaling points
    double Offset_B;
    qint32 Polynom_Ordnung;
    double Koeffizient[Coefficient_Count];
    double Grenze_Min;
    double Grenze_Max;
    qint32 Unterschreitung; // row of Mini_Text
    qint32 Ueberschreitung; // row of Maxi_Text
    qint32 Sonderfunktion;
    qint32 Protokoll;      // row of Seriell_Protokoll
    qint32 Protokoll_Wert; // row of the protocol's Seriell_Messwert_Text
    qint32 Berechnungsart; // row of Formel
    qint32 Verarbeitung;
    char Reserve_134[32];
};

#pragma pack(pop)

static_assert(sizeof(SensorRecord) == 340);
static_assert(offsetof(SensorRecord, Werksdefinition) == 0x020);
static_assert(offsetof(SensorRecord, Sensordokument) == 0x024);
static_assert(offsetof(SensorRecord, Bezeichnung) == 0x038);
static_assert(offsetof(SensorRecord, Kurzbezeichnung) == 0x058);
static_assert(offsetof(SensorRecord, Einheit) == 0x068);
static_assert(offsetof(SensorRecord, Windeinheit) == 0x070);
static_assert(offsetof(SensorRecord, Dezimalstellen) == 0x074);
static_assert(offsetof(SensorRecord, Sensortyp) == 0x078);
static_assert(offsetof(SensorRecord, Kanaltyp) == 0x07C);
static_assert(offsetof(SensorRecord, Messbereich) == 0x080);
static_assert(offsetof(SensorRecord, Logger_Parameter) == 0x084);
static_assert(offsetof(SensorRecord, Reserve_088) == 0x088);
static_assert(offsetof(SensorRecord, Toleranz) == 0x08C);
static_assert(offsetof(SensorRecord, Berechnung_3s) == 0x090);
static_assert(offsetof(SensorRecord, Wippenfaktor) == 0x094);
static_assert(offsetof(SensorRecord, Skalierung) == 0x09C);
static_assert(offsetof(SensorRecord, Reserve_0A0) == 0x0A0);
static_assert(offsetof(SensorRecord, Signal_Min) == 0x0A4);
static_assert(offsetof(SensorRecord, Signal_Max) == 0x0AC);
static_assert(offsetof(SensorRecord, Wert_Min) == 0x0B4);
static_assert(offsetof(SensorRecord, Wert_Max) == 0x0BC);
static_assert(offsetof(SensorRecord, Faktor_A) == 0x0C4);
static_assert(offsetof(SensorRecord, Offset_B) == 0x0CC);
static_assert(offsetof(SensorRecord, Polynom_Ordnung) == 0x0D4);
static_assert(offsetof(SensorRecord, Koeffizient) == 0x0D8);
static_assert(offsetof(SensorRecord, Grenze_Min) == 0x108);
static_assert(offsetof(SensorRecord, Grenze_Max) == 0x110);
static_assert(offsetof(SensorRecord, Unterschreitung) == 0x118);
static_assert(offsetof(SensorRecord, Ueberschreitung) == 0x11C);
static_assert(offsetof(SensorRecord, Sonderfunktion) == 0x120);
static_assert(offsetof(SensorRecord, Protokoll) == 0x124);
static_assert(offsetof(SensorRecord, Protokoll_Wert) == 0x128);
static_assert(offsetof(SensorRecord, Berechnungsart) == 0x12C);
static_assert(offsetof(SensorRecord, Verarbeitung) == 0x130);
static_assert(offsetof(SensorRecord, Reserve_134) == 0x134);

// Every field but the trailing reserve: blank texts, wind unit m/s, logger parameter 3, the
// rain-gauge factor 0.1 of single precision and the line Y = 1 * X + 0.
void Init_Sensor(SensorRecord& sensor);

// Faktor_A and Offset_B of the line through (Signal_Min, Wert_Min) and (Signal_Max, Wert_Max);
// with an empty signal range the line Y = 1 * X + 0, unlike Calc_Gain_Offset.
void Set_Scaling_Line(SensorRecord& sensor);

// The first definition of library whose 32-character name equals name byte for byte, or null.
const SensorRecord* Find_Sensor(std::span<const SensorRecord> library, QByteArrayView name);
