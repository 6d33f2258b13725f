#pragma once

#include <QByteArrayView>
#include <QtGlobal>
#include <cstddef>

// The eight analog outputs DAC1..DAC8: a part of the station record and, with its channel
// references, data kinds and doubles converted, the logger's analog-output block.

constexpr int DAC_Output_Count = 8;

#pragma pack(push, 1)

// What the DAC module itself gets, closed by its own 8-bit check byte.
struct DAC_Modul {
    quint8 Modul_Kanal_Ein[DAC_Output_Count];  // 1 when the output has a channel
    quint8 Modul_Ausgabeart[DAC_Output_Count]; // DAC_Ausgabeart_Code of the output kind
    quint8 Modul_Reserve[DAC_Output_Count];
    float Modul_A[DAC_Output_Count]; // gain
    float Modul_B[DAC_Output_Count]; // offset
    quint8 Modul_Rate;               // 1 for the 1-Hz operating modes, 2 for the 2-Hz ones
    quint8 Modul_Pruefbyte;          // DAC_Checksum of the bytes before it
};

struct DAC_Settings {
    qint32 DAC_Aktiv;
    qint32 DAC_Kanal[DAC_Output_Count];    // channel 1..60, 0 none
    qint32 DAC_Datenart[DAC_Output_Count]; // row of DatenArt_W on a wind channel, else DatenArt
    double DAC_Sensor_Start[DAC_Output_Count];
    double DAC_Sensor_Ende[DAC_Output_Count];
    double DAC_Ausgang_Start[DAC_Output_Count];
    double DAC_Ausgang_Ende[DAC_Output_Count];
    ::DAC_Modul DAC_Modul;
    qint32 DAC_Schnittstelle; // 0 standard, 1 on COM6
    char Reserve[90];         // never written here; the logger gets it unchanged
    quint32 Checksumme;       // filled only in the logger block
};

#pragma pack(pop)

static_assert(sizeof(DAC_Modul) == 90);
static_assert(offsetof(DAC_Modul, Modul_Ausgabeart) == 0x08);
static_assert(offsetof(DAC_Modul, Modul_Reserve) == 0x10);
static_assert(offsetof(DAC_Modul, Modul_A) == 0x18);
static_assert(offsetof(DAC_Modul, Modul_B) == 0x38);
static_assert(offsetof(DAC_Modul, Modul_Rate) == 0x58);
static_assert(offsetof(DAC_Modul, Modul_Pruefbyte) == 0x59);

static_assert(sizeof(DAC_Settings) == 512);
static_assert(offsetof(DAC_Settings, DAC_Kanal) == 0x004);
static_assert(offsetof(DAC_Settings, DAC_Datenart) == 0x024);
static_assert(offsetof(DAC_Settings, DAC_Sensor_Start) == 0x044);
static_assert(offsetof(DAC_Settings, DAC_Sensor_Ende) == 0x084);
static_assert(offsetof(DAC_Settings, DAC_Ausgang_Start) == 0x0C4);
static_assert(offsetof(DAC_Settings, DAC_Ausgang_Ende) == 0x104);
static_assert(offsetof(DAC_Settings, DAC_Modul) == 0x144);
static_assert(offsetof(DAC_Settings, DAC_Schnittstelle) == 0x19E);
static_assert(offsetof(DAC_Settings, Reserve) == 0x1A2);
static_assert(offsetof(DAC_Settings, Checksumme) == 0x1FC);

// The byte sum of all characters but the last, modulo 256; 0 for fewer than two.
quint8 DAC_Checksum(QByteArrayView text);

// Every output off, rate 1, check byte set. The reserve and the check-sum slot stay.
void Init_DAC(DAC_Settings& settings);
