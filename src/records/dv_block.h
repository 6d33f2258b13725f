#pragma once

#include <QtGlobal>
#include <cstddef>

// The logger's DV block, which this program always keeps empty.

#pragma pack(push, 1)

struct DV_Block {
    char DV_Text[508]; // zero-terminated
    quint32 Checksumme;
};

#pragma pack(pop)

static_assert(sizeof(DV_Block) == 512);
static_assert(offsetof(DV_Block, Checksumme) == 0x1FC);

// One NUL at the start of the text; nothing else is written.
void Init_DV(DV_Block& block);
