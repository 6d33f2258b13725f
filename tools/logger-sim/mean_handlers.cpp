#include "mean_handlers.h"

#include "logger_records.h"

#include <QtEndian>

namespace {

constexpr quint8 No_Further_Data = 4;

Reply Move_To(Station& station, int k) {
    if (k < 0 || k >= station.mean_count)
        return Code_Reply(No_Further_Data);
    station.mean_position = k;
    return Mean_Value(station, k);
}

} // namespace

Reply Last_Mean(Station& station, const QByteArray&) {
    if (station.mean_count == 0)
        return Code_Reply(No_Further_Data);
    return Mean_Value(station, station.mean_count - 1);
}

Reply Mean_At(Station& station, const QByteArray& arguments) {
    if (arguments.size() < 4)
        return std::nullopt;
    return Move_To(station, Mean_Index(station, qFromLittleEndian<quint32>(arguments.constData())));
}

Reply Next_Mean(Station& station, const QByteArray&) {
    return Move_To(station, station.mean_position + 1);
}
