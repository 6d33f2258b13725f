/*
 * Builds the answers for live values and applies the test's settings to them. The control words
 * write into station.live, and each answer reads it: a pinned value replaces the computed one, and
 * the step moves the others from answer to answer. Instant and raw values share one builder, while
 * the wind answer starts from the plain record of Wind_Data and patches it in place. Both roads
 * count their answers per command code in Next_Step.
 */
#include "live_values.h"

#include "logger_records.h"
#include "records/logger_double.h"

#include <QStringList>
#include <QtEndian>
#include <array>
#include <optional>

namespace {

constexpr int Wind_Groups = 4;
// Where each wind group's channel field lies in the record.
constexpr std::array<int, Wind_Groups> Wind_Group_Offsets = {0x08, 0x3C, 0x74, 0xA8};

// Overwrites as many bytes as it inserts, so the record keeps its length and later offsets stay
// valid. The bytes must already exist at that place.
void Put_Double(QByteArray& record, qsizetype at, double value) {
    const Logger_Double logger = Swap_Double(value);
    record.replace(at, sizeof logger.Bytes,
                   QByteArray(reinterpret_cast<const char*>(logger.Bytes), sizeof logger.Bytes));
}

double Read_Double(const QByteArray& record, qsizetype at) {
    Logger_Double logger{};
    std::copy_n(record.constData() + at, sizeof logger.Bytes, logger.Bytes);
    return Swap_Double(logger);
}

// The step of this answer of code, counting it.
double Next_Step(Station& station, quint8 code) {
    // A code not seen before starts at 0. With a step of 0.5 the first three answers move by 0,
    // 0.5 and 1. Counting goes on while the step is 0, and setting a step does not reset it: a
    // step of 2 set after four answers moves the next one by 8.
    const qint64 k = station.live.answers[code]++;
    return static_cast<double>(k) * station.live.step;
}

QByteArray Live_Channel_Values(Station& station, quint8 code, double scale, double fraction,
                               const std::map<int, double>& pinned) {
    // Called once per answer, outside the loop, so that every channel moves by the same amount.
    const double moved = Next_Step(station, code);
    QByteArray record;
    Append_U32(record, Clock(station));
    for (const int c : Channels_In_Use(station)) {
        const auto pin = pinned.find(c + 1);
        // Channels are counted from 0 here but pinned from 1. A pinned value is sent as given,
        // without the step, so a status code stays intact. Unpinned, channel 3 of the instant
        // values with a step of 0.5 gives 30.75 in the second answer.
        const double value = pin != pinned.end() ? pin->second : scale * (c + 1) + fraction + moved;
        record.append(8, '\0');
        Put_Double(record, record.size() - 8, value);
    }
    return record;
}

std::optional<std::pair<qint64, double>> Number_Pair(const QString& argument, qint64 lowest,
                                                     qint64 highest) {
    const QStringList words = argument.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.size() != 2)
        return std::nullopt;
    // Each conversion has its own flag, since a shared one would let the second success hide the
    // first failure.
    bool ok_first = false;
    bool ok_second = false;
    const qint64 first = words[0].toLongLong(&ok_first);
    const double second = words[1].toDouble(&ok_second);
    if (!ok_first || !ok_second || first < lowest || first > highest)
        return std::nullopt;
    return std::pair{first, second};
}

bool Pin(std::map<int, double>& pinned, const QString& argument) {
    const auto pair = Number_Pair(argument, 1, Channel_Count);
    if (pair)
        pinned[static_cast<int>(pair->first)] = pair->second;
    return pair.has_value();
}

} // namespace

Reply Instant_Answer(Station& station, const QByteArray&) {
    return Live_Channel_Values(station, 15, 10.0, 0.25, station.live.instant);
}

Reply Raw_Answer(Station& station, const QByteArray&) {
    return Live_Channel_Values(station, 27, 100.0, 0.5, station.live.raw);
}

Reply Wind_Answer(Station& station, const QByteArray&) {
    const double moved = Next_Step(station, 21);
    QByteArray record = Wind_Data(station);
    for (int g = 0; g < Wind_Groups; ++g) {
        const int at = Wind_Group_Offsets[g];
        const auto channel = station.live.wind_channel.find(g + 1);
        // Without a setting the channel field from the station block stays.
        if (channel != station.live.wind_channel.end())
            qToLittleEndian(channel->second, record.data() + at);
        for (int i = 0; i < Wind_Values; ++i) {
            // The values follow the 4-byte channel field, 8 bytes each. Group 1 at 8 has them from
            // 12 to 59, and group 2 starts at 60, which is 0x3C. The record is built anew for each
            // answer, so the steps do not add up.
            const qsizetype value_at = at + 4 + 8 * i;
            Put_Double(record, value_at, Read_Double(record, value_at) + moved);
        }
    }
    return record;
}

bool Set_Value_Step(Station& station, const QString& argument) {
    bool ok = false;
    const double step = argument.toDouble(&ok);
    if (ok)
        station.live.step = step;
    return ok;
}

bool Pin_Instant(Station& station, const QString& argument) {
    return Pin(station.live.instant, argument);
}

bool Pin_Raw(Station& station, const QString& argument) {
    return Pin(station.live.raw, argument);
}

bool Set_Wind_Channel(Station& station, const QString& argument) {
    const QStringList words = argument.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    bool ok_group = false;
    bool ok_channel = false;
    const int group = words.value(0).toInt(&ok_group);
    const qint32 channel = words.value(1).toInt(&ok_channel);
    // The channel may be any 32-bit number, negative ones too; only the group has a range.
    if (words.size() != 2 || !ok_group || !ok_channel || group < 1 || group > Wind_Groups)
        return false;
    station.live.wind_channel[group] = channel;
    return true;
}
