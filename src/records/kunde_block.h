#pragma once

#include <QtGlobal>
#include <cstddef>

// The site information: order, customer and wiring diagram. Stored and sent byte for byte, so its
// texts are zero-terminated here too and the bytes behind a NUL keep what they held.

#pragma pack(push, 1)

struct Kunde_Block {
    char Auftrag[8];
    char Kunde_Name[32];
    char Kunde_Text[200]; // multi-line
    qint32 Reserve;
    char Schaltplan[32];
    char Schaltplan_Text[232]; // multi-line
    quint32 Checksumme;        // a block taken back from a logger keeps the logger's
};

#pragma pack(pop)

static_assert(sizeof(Kunde_Block) == 512);
static_assert(offsetof(Kunde_Block, Kunde_Name) == 0x008);
static_assert(offsetof(Kunde_Block, Kunde_Text) == 0x028);
static_assert(offsetof(Kunde_Block, Reserve) == 0x0F0);
static_assert(offsetof(Kunde_Block, Schaltplan) == 0x0F4);
static_assert(offsetof(Kunde_Block, Schaltplan_Text) == 0x114);
static_assert(offsetof(Kunde_Block, Checksumme) == 0x1FC);

// Five empty texts (one NUL at the start of each), the reserve and the check sum 0.
void Init_KD(Kunde_Block& block);
