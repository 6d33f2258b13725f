/*
 * Turns a datagram into a record by way of a local byte buffer, where the doubles are swapped in
 * place before the whole is copied out.
 */
#include "live/udp_datagram.h"

#include "records/logger_double.h"

#include <QtEndian>
#include <algorithm>
#include <array>
#include <cstring>

namespace {

constexpr qsizetype Time_Size = sizeof(quint32);
constexpr qsizetype Value_Size = sizeof(double);

} // namespace

bool Datagram_To_Record(QByteArrayView datagram, MomentanwertRecord& record) {
    if (datagram.size() < Time_Size || datagram == QByteArrayView(UDP_Request_Text))
        return false;
    std::array<char, sizeof(MomentanwertRecord)> bytes;
    bytes.fill(0x20);
    const qsizetype taken = std::min<qsizetype>(datagram.size(), bytes.size());
    std::memcpy(bytes.data(), datagram.data(), static_cast<std::size_t>(taken));
    // Counts whole doubles only: 23 bytes give (23 - 4) / 8 = 2. The size check above keeps the
    // difference from going negative.
    const qsizetype values =
        std::min<qsizetype>((datagram.size() - Time_Size) / Value_Size, Channel_Count);
    for (qsizetype i = 0; i < values; ++i)
        Swap_Double_Bytes(bytes.data() + Time_Size + i * Value_Size);
    std::memcpy(&record, bytes.data(), sizeof record);
    record.Zeit = qFromLittleEndian<quint32>(bytes.data());
    return true;
}
