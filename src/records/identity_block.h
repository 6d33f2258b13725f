#pragma once

#include <QString>
#include <QtGlobal>
#include <cstddef>
#include <optional>

// The logger's identity as the identity commands carry it. Texts are zero-terminated.

#pragma pack(push, 1)

struct IdentitatBlock {
    char Bezeichnung[16]; // device designation
    char Seriennummer[16];
    qint32 Datum; // whole day of the OLE date scale
    char Kommentar[88];
    quint32 Checksumme;
};

#pragma pack(pop)

static_assert(sizeof(IdentitatBlock) == 128);
static_assert(offsetof(IdentitatBlock, Seriennummer) == 0x10);
static_assert(offsetof(IdentitatBlock, Datum) == 0x20);
static_assert(offsetof(IdentitatBlock, Kommentar) == 0x24);
static_assert(offsetof(IdentitatBlock, Checksumme) == 0x7C);

// What a technician writes into a logger and reads back from it.
struct Identity_Fields {
    QString serial;
    qint32 day = 0; // days since 1899-12-30
    QString comment;
};

// The device text of every identity this program writes.
inline constexpr char Identity_Device_Text[] = "KORVEL RQ70";

// The day an OLE date falls on; the time of day is not kept.
qint32 Identity_Day(double date);

// From zero bytes: the device text, the texts trimmed and cut to their fields with one NUL after
// them, the day, and the sum.
IdentitatBlock Build_Identitat(const Identity_Fields& fields);
// The texts up to their NUL, trimmed; nullopt when the sum does not match.
std::optional<Identity_Fields> Read_Identitat(const IdentitatBlock& block);
