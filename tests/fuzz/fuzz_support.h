#pragma once

// What every fuzz target shares: a failed property ends the run as a finding.

#include <QByteArray>
#include <QDir>
#include <QString>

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

// A template for QTemporaryDir, in memory where the machine has such a folder: the readers write
// and sync files for every input.
inline QString Temp_Template() {
    const QString base =
        QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    return base + QStringLiteral("/korvel-fuzz-XXXXXX");
}
