/*
 * Converts doubles to and from the logger's form by exchanging their 4-byte halves.
 */
#include "records/logger_double.h"

#include <cstring>

namespace {

// Exchanges the two 4-byte halves of 8 bytes.
void Swap_Halves(const void* from, void* to) {
    // The two areas must not overlap: the first copy would overwrite bytes the second still has to
    // read.
    const auto* in = static_cast<const quint8*>(from);
    auto* out = static_cast<quint8*>(to);
    std::memcpy(out, in + 4, 4);
    std::memcpy(out + 4, in, 4);
}

} // namespace

// 1.0 lies in memory as 00 00 00 00 00 00 F0 3F and becomes 00 00 F0 3F 00 00 00 00.
Logger_Double Swap_Double(double value) {
    static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN);
    Logger_Double result;
    Swap_Halves(&value, result.Bytes);
    return result;
}

double Swap_Double(const Logger_Double& value) {
    double result;
    Swap_Halves(value.Bytes, &result);
    return result;
}

void Swap_Double_Bytes(void* eight_bytes) {
    // Source and target are the same bytes here, hence the copy.
    quint8 copy[8];
    std::memcpy(copy, eight_bytes, 8);
    Swap_Halves(copy, eight_bytes);
}
