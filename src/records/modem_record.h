#pragma once

#include <QtGlobal>
#include <cstddef>

// One modem of "DX-MODEM.TDF", keyed by its first 40 bytes. Texts are code page 1252,
// blank-padded, no terminator.

constexpr int Modem_Key_Size = 40;
constexpr int Modem_Init_Count = 5;

#pragma pack(push, 1)

struct ModemRecord {
    char Modemname[40]; // "GSM" anywhere in it marks a GSM modem
    char Anwahlbefehl[40];
    char Init_String[Modem_Init_Count][40]; // a blank one is skipped
    qint32 Kommandopause;                   // seconds after each initialisation string
    qint32 Wahlpause;                       // seconds between two dial attempts
    char Reserve[112];
};

#pragma pack(pop)

static_assert(sizeof(ModemRecord) == 400);
static_assert(offsetof(ModemRecord, Anwahlbefehl) == 0x028);
static_assert(offsetof(ModemRecord, Init_String) == 0x050);
static_assert(offsetof(ModemRecord, Kommandopause) == 0x118);
static_assert(offsetof(ModemRecord, Wahlpause) == 0x11C);
static_assert(offsetof(ModemRecord, Reserve) == 0x120);

// Every field but the reserve.
void Init_Modem(ModemRecord& modem);

// "GSM" in capitals anywhere in the 40 characters of the name.
bool Is_GSM_Modem(const ModemRecord& modem);

// The modem chosen for the workplace.
extern ModemRecord Current_Modem;
