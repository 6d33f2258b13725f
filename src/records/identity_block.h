#pragma once

#include <QtGlobal>
#include <cstddef>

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
