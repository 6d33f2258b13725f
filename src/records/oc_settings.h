#pragma once

#include <QtGlobal>
#include <cstddef>

// The two switching outputs OC1 and OC2: a part of the station record and, with its channel
// references and doubles converted, the logger's switching-output block.

#pragma pack(push, 1)

// Hours, minutes, seconds. The logger takes these 12 bytes as they are.
struct OC_Zeit {
    qint32 HH;
    qint32 MM;
    qint32 SS;
};

struct OC_Bereich {
    qint32 Bereich_Kanal;      // channel 1..60, 0 none
    qint32 Bereich_Ausserhalb; // 1 = on while outside the range, 0 = on while inside
    double Bereich_Min;
    double Bereich_Max;
};

struct OC_Ausgang {
    qint32 Prozess_Aktiv; // switching by the daily time window
    OC_Zeit Start_Zeit;
    OC_Zeit Ende_Zeit;
    qint32 Zyklus_Aktiv;
    OC_Zeit Zykluszeit;
    OC_Zeit Vorlauf;
    OC_Zeit Nachlauf;
    qint32 Fehler_Aktiv;
    qint32 Fehler_Verzoegerung; // seconds
    qint32 Fehler_Kanal;        // 0 = all channels, else channel 1..60
    qint32 Bereich_Aktiv;
    OC_Zeit Einschaltverzoegerung;
    OC_Zeit Ausschaltverzoegerung;
    OC_Bereich Bereich[3];
};

struct OC_Settings {
    OC_Ausgang OC1;
    OC_Ausgang OC2;
    char Reserve[148];
    quint32 Checksumme; // filled only in the logger block
};

#pragma pack(pop)

static_assert(sizeof(OC_Zeit) == 12);
static_assert(sizeof(OC_Bereich) == 24);
static_assert(offsetof(OC_Bereich, Bereich_Ausserhalb) == 0x04);
static_assert(offsetof(OC_Bereich, Bereich_Min) == 0x08);
static_assert(offsetof(OC_Bereich, Bereich_Max) == 0x10);

static_assert(sizeof(OC_Ausgang) == 180);
static_assert(offsetof(OC_Ausgang, Start_Zeit) == 0x04);
static_assert(offsetof(OC_Ausgang, Ende_Zeit) == 0x10);
static_assert(offsetof(OC_Ausgang, Zyklus_Aktiv) == 0x1C);
static_assert(offsetof(OC_Ausgang, Zykluszeit) == 0x20);
static_assert(offsetof(OC_Ausgang, Vorlauf) == 0x2C);
static_assert(offsetof(OC_Ausgang, Nachlauf) == 0x38);
static_assert(offsetof(OC_Ausgang, Fehler_Aktiv) == 0x44);
static_assert(offsetof(OC_Ausgang, Fehler_Verzoegerung) == 0x48);
static_assert(offsetof(OC_Ausgang, Fehler_Kanal) == 0x4C);
static_assert(offsetof(OC_Ausgang, Bereich_Aktiv) == 0x50);
static_assert(offsetof(OC_Ausgang, Einschaltverzoegerung) == 0x54);
static_assert(offsetof(OC_Ausgang, Ausschaltverzoegerung) == 0x60);
static_assert(offsetof(OC_Ausgang, Bereich) == 0x6C);

static_assert(sizeof(OC_Settings) == 512);
static_assert(offsetof(OC_Settings, OC2) == 0x0B4);
static_assert(offsetof(OC_Settings, OC2.Bereich) == 0x120);
static_assert(offsetof(OC_Settings, Reserve) == 0x168);
static_assert(offsetof(OC_Settings, Checksumme) == 0x1FC);

// Both outputs off with the default range bounds, the reserve blank. The check-sum slot stays.
void Init_OC(OC_Settings& settings);
