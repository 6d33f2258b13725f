/*
 * Decodes a logger's mean-value records from raw bytes. A record with a wrong sum keeps its place
 * in the list, unfilled and counted in bad, and reading goes on with the next one.
 */
#include "datafiles/kmh_file.h"

#include "link/value_records.h"
#include "records/logger_double.h"

#include <QtEndian>
#include <cstring>

namespace {

quint32 Little_Endian_At(const QByteArray& bytes, qsizetype at) {
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

} // namespace

KMH_Reading Read_KMH(const QByteArray& bytes, qint32 columns) {
    KMH_Reading reading;
    if (columns < 0 || columns > KMH_Most_Columns) {
        reading.trailing = bytes.size();
        return reading;
    }
    const qsizetype length = KMH_Record_Length(columns);
    // For 2 columns a record has 28 bytes, so 100 bytes give 3 records and 16 trailing.
    const qsizetype count = bytes.size() / length;
    reading.trailing = bytes.size() - count * length;
    reading.records.resize(static_cast<std::size_t>(count));
    for (qsizetype r = 0; r < count; ++r) {
        KMH_Record& record = reading.records[static_cast<std::size_t>(r)];
        QByteArray body = bytes.mid(r * length, length);
        if (Check_Record_Sum(body) != 1) {
            ++reading.bad;
            continue;
        }
        record.good = true;
        record.time = Little_Endian_At(body, 0);
        // The status follows the time and the doubles: at offset 20 for 2 columns.
        record.status = static_cast<qint32>(Little_Endian_At(body, 4 + 8 * qsizetype(columns)));
        record.values.resize(static_cast<std::size_t>(columns));
        for (qint32 k = 0; k < columns; ++k) {
            Logger_Double stored;
            // Copied bytewise, since a double at offset 4 need not be aligned.
            std::memcpy(stored.Bytes, body.constData() + 4 + 8 * qsizetype(k), sizeof stored);
            record.values[static_cast<std::size_t>(k)] = Swap_Double(stored);
        }
    }
    return reading;
}
