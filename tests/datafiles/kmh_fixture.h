/*
 * Packs a time, the given doubles, a status and a checksum into one record of 12 bytes plus 8 for
 * each double.
 */
#pragma once

// Mean-value records as a logger writes them onto a stick.

#include "records/logger_double.h"

#include <QByteArray>
#include <QtEndian>
#include <initializer_list>

inline QByteArray KMH_Bytes(quint32 time, std::initializer_list<double> values, quint32 status) {
    QByteArray record;
    const auto append_32 = [&record](quint32 value) {
        const quint32 little = qToLittleEndian(value);
        record.append(reinterpret_cast<const char*>(&little), 4);
    };
    append_32(time);
    for (const double value : values) {
        const Logger_Double stored = Swap_Double(value);
        record.append(reinterpret_cast<const char*>(stored.Bytes), 8);
    }
    append_32(status);
    // Sums the bytes before the checksum as unsigned, so 0xFF adds 255 and not -1; time 1, no
    // values and status 2 give 3.
    quint32 sum = 0;
    for (const char byte : record)
        sum += static_cast<quint8>(byte);
    append_32(sum);
    return record;
}
