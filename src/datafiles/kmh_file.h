#pragma once

// The mean-value files that a logger writes onto a USB stick ("*.KMH"): records of 8 n + 12 bytes
// without a header, n being the value-column count of the station on the same stick. A record:
// the time in seconds since 1970 (local time), n doubles with exchanged halves, the status word
// and the 32-bit sum of every byte before it, all little-endian.

#include <QByteArray>
#include <QtGlobal>
#include <vector>

// The most columns a station has: 60 channels with minimum and maximum.
constexpr qint32 KMH_Most_Columns = 180;

constexpr qsizetype KMH_Record_Length(qint32 columns) {
    return 8 * static_cast<qsizetype>(columns) + 12;
}

struct KMH_Record {
    bool good = false; // its sum is right; the rest is only filled then
    quint32 time = 0;
    qint32 status = 0;
    std::vector<double> values;
};

struct KMH_Reading {
    std::vector<KMH_Record> records; // in file order, bad ones included
    qint32 bad = 0;
    qsizetype trailing = 0; // bytes of a last record cut short
};

// The records of one file's bytes for columns value columns (0 to KMH_Most_Columns; any other
// count reads nothing and leaves every byte trailing).
KMH_Reading Read_KMH(const QByteArray& bytes, qint32 columns);
