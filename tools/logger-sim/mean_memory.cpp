/*
 * Keeps the stored mean values, fills them with predictable numbers and turns one into the bytes
 * of a reply. A fill clears the memory and appends its records one by one; appending notes whether
 * the times still ascend, and the search by time chooses its method from that.
 */
#include "mean_memory.h"

#include "logger_records.h"
#include "station.h"

#include "records/cfg_conventions.h"
#include "records/logger_double.h"

#include <QtEndian>
#include <algorithm>

namespace {

constexpr int Means_At_Start = 144; // a day at the 10-minute interval
constexpr qsizetype Sum_Size = 4;

// The minutes between two mean values; the logger takes at least one.
quint32 Mean_Step(const Station& station) {
    return static_cast<quint32>(std::max(station.station.Mittelwert_Intervall, 1)) * 60;
}

} // namespace

// Leaves code_at alone, so a code set for a record number also applies to the records stored next.
void Mean_Memory::clear() {
    entries_.clear();
    ascending_ = true;
    position = -1;
}

void Mean_Memory::append(Mean_Entry entry) {
    // Equal times keep the order ascending: halving only needs every earlier time to stand before
    // every later one. One step back switches to the plain scan until the next clear.
    if (!entries_.empty() && entry.time < entries_.back().time)
        ascending_ = false;
    entries_.push_back(std::move(entry));
}

int Mean_Memory::first_at_or_after(quint32 seconds) const {
    const auto later = [seconds](const Mean_Entry& entry) { return entry.time >= seconds; };
    // Both ways give the first match in memory order, not the nearest time: with times 10, 30, 20
    // a search for 20 gives index 1, the record of time 30.
    const auto found = ascending_ ? std::partition_point(entries_.begin(), entries_.end(),
                                                         [seconds](const Mean_Entry& entry) {
                                                             return entry.time < seconds;
                                                         })
                                  : std::find_if(entries_.begin(), entries_.end(), later);
    return found == entries_.end() ? -1 : static_cast<int>(found - entries_.begin());
}

void Fill_Mean_Period(Station& station, quint32 first, int count) {
    Mean_Memory& memory = station.means;
    memory.clear();
    const QList<int> channels = Channels_In_Use(station);
    const bool extremes = station.station.Extremwerte != 0;
    const quint32 step = Mean_Step(station);
    for (int k = 0; k < count; ++k) {
        Mean_Entry entry{first + static_cast<quint32>(k) * step, station.status_word, {}};
        entry.values.reserve(static_cast<std::size_t>(channels.size()) * (extremes ? 3 : 1));
        for (const int c : channels) {
            // Channel index 1 in record 5 gets 10 × 2 + 5 = 25, followed by 24 and 26 when
            // extremes are on.
            const double mean = 10.0 * (c + 1) + k;
            entry.values.push_back(mean);
            if (extremes) {
                entry.values.push_back(mean - 1.0);
                entry.values.push_back(mean + 1.0);
            }
        }
        memory.append(std::move(entry));
    }
}

void Fill_Default_Means(Station& station) {
    Fill_Mean_Period(station, Logger_Seconds(2024, 1, 1, 0, 0, 0), Means_At_Start);
}

QByteArray Mean_Reply(const Mean_Entry& entry) {
    QByteArray record;
    // Eight bytes per value, and four each for time, status and sum.
    record.reserve(static_cast<qsizetype>(entry.values.size() * 8 + 12));
    Append_U32(record, entry.time);
    for (const double value : entry.values) {
        const Logger_Double logger = Swap_Double(value);
        record.append(reinterpret_cast<const char*>(logger.Bytes), sizeof logger.Bytes);
    }
    Append_U32(record, entry.status);
    // The trailing sum is the blocks' sum: every byte before the last four.
    record.append(Sum_Size, '\0');
    qToLittleEndian(CFG_Checksum(record), record.data() + record.size() - Sum_Size);
    return record;
}
