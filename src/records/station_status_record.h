#pragma once

#include "records/station_record.h"

#include <QtGlobal>
#include <cstddef>

// The logger's station status as the status request fills it. Texts are zero-terminated; the
// time is the logger's seconds since 1970.

#pragma pack(push, 1)

struct StationStatusRecord {
    qint32 Stationsnummer;
    char Reserve_04[16];
    char MAC_Adresse[20];
    char Stationsname[36];
    quint32 Konfigurationszeit;
    char Firmware[44];
    qint32 Kanal_Aktiv[Channel_Count]; // non-zero: the logger has the channel in use
};

#pragma pack(pop)

static_assert(sizeof(StationStatusRecord) == 364);
static_assert(offsetof(StationStatusRecord, MAC_Adresse) == 0x14);
static_assert(offsetof(StationStatusRecord, Stationsname) == 0x28);
static_assert(offsetof(StationStatusRecord, Konfigurationszeit) == 0x4C);
static_assert(offsetof(StationStatusRecord, Firmware) == 0x50);
static_assert(offsetof(StationStatusRecord, Kanal_Aktiv) == 0x7C);
