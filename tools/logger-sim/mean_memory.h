#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <optional>
#include <vector>

struct Station;

// One stored mean value: its logger time, its status word and any number of values.
struct Mean_Entry {
    quint32 time = 0;
    quint32 status = 0;
    std::vector<double> values;
};

// The logger's mean-value memory, in the order the records were stored; times may repeat or go
// back, and are answered as stored.
class Mean_Memory {
public:
    void clear();
    void append(Mean_Entry entry);
    int size() const { return static_cast<int>(entries_.size()); }
    const Mean_Entry& at(int k) const { return entries_[static_cast<std::size_t>(k)]; }
    // The first record in memory order at or after seconds; -1 when there is none.
    int first_at_or_after(quint32 seconds) const;

    int position = -1; // the record answered last by a period request; -1 before the first
    // Reading reaches this record: the logger answers this code instead, and stays where it was.
    std::optional<std::pair<int, quint8>> code_at;

private:
    std::vector<Mean_Entry> entries_;
    bool ascending_ = true; // then the first at or after a time is found by halving
};

// The most records mean-period fills.
constexpr int Longest_Mean_Period = 100000;

// count records from first (logger seconds), one per interval of the station block: per channel
// in use its mean 10 × channel + k and, when the block asks for them, minimum (mean − 1) and
// maximum (mean + 1); the status word the station holds now. The position goes back to the start.
void Fill_Mean_Period(Station& station, quint32 first, int count);
// The period of a logger fresh from the factory: a day from 2024-01-01 at its interval.
void Fill_Default_Means(Station& station);

// Its time, its values with their halves exchanged, its status word and the trailing sum.
QByteArray Mean_Reply(const Mean_Entry& entry);
