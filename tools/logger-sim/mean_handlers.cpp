/*
 * Answers the three mean-value requests from the station's memory. The requests by time and by
 * succession share one step that moves the position only when a record is really answered, while
 * the request for the last record leaves the position alone.
 */
#include "mean_handlers.h"

#include "logger_records.h"

#include <QtEndian>

namespace {

constexpr quint8 No_Further_Data = 4;

Reply Move_To(Station& station, int k) {
    Mean_Memory& memory = station.means;
    if (k < 0 || k >= memory.size())
        return Code_Reply(No_Further_Data);
    if (memory.code_at && memory.code_at->first == k)
        return Code_Reply(memory.code_at->second);
    memory.position = k;
    return Mean_Reply(memory.at(k));
}

} // namespace

Reply Last_Mean(Station& station, const QByteArray&) {
    const Mean_Memory& memory = station.means;
    if (memory.size() == 0)
        return Code_Reply(No_Further_Data);
    return Mean_Reply(memory.at(memory.size() - 1));
}

Reply Mean_At(Station& station, const QByteArray& arguments) {
    if (arguments.size() < 4)
        return std::nullopt;
    // With no record late enough the search gives -1, which Move_To answers with the
    // no-further-data code.
    return Move_To(station, station.means.first_at_or_after(
                                qFromLittleEndian<quint32>(arguments.constData())));
}

Reply Next_Mean(Station& station, const QByteArray&) {
    // From the starting position -1 this asks for record 0. After the last of 144 records it asks
    // for 144, gets the code, and gets it again when repeated.
    return Move_To(station, station.means.position + 1);
}
