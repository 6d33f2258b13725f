#pragma once

// What every fuzz target shares: a failed property ends the run as a finding.

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

inline void Require(bool holds) {
    if (!holds)
        std::abort();
}

inline QByteArray Input_Bytes(const std::uint8_t* bytes, std::size_t size) {
    return QByteArray(reinterpret_cast<const char*>(bytes), static_cast<qsizetype>(size));
}
