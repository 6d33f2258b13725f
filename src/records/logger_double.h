#pragma once

#include <QtGlobal>

// A double as the logger keeps it, in blocks, value records, datagrams and stick files: the two
// 32-bit halves exchanged, sign and exponent first. Kept as bytes, so that no such pattern ever
// passes through a floating-point register.
#pragma pack(push, 1)
struct Logger_Double {
    quint8 Bytes[8];
};
#pragma pack(pop)
static_assert(sizeof(Logger_Double) == 8);

// The exchange is its own inverse: one name for both directions.
Logger_Double Swap_Double(double value);
double Swap_Double(const Logger_Double& value);
// The same exchange on 8 bytes where they lie, for the blocks whose layout the station record
// shares and whose doubles are therefore double fields in both forms.
void Swap_Double_Bytes(void* eight_bytes);
