// libFuzzer target: a value datagram of any bytes taken into the record. What is taken is the
// datagram's own time stamp and values, the rest fill bytes; what is refused leaves the record.
#include "fuzz_support.h"
#include "live/udp_datagram.h"
#include "records/logger_double.h"

#include <QtEndian>

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const QByteArray datagram = Input_Bytes(bytes, size);
    MomentanwertRecord record{};
    std::memset(&record, 0x5a, sizeof record);
    MomentanwertRecord untouched = record;
    if (!Datagram_To_Record(datagram, record)) {
        Require(datagram.size() < 4 || datagram == QByteArray(UDP_Request_Text));
        Require(std::memcmp(&record, &untouched, sizeof record) == 0);
        return 0;
    }
    Require(datagram.size() >= 4);
    Require(record.Zeit == qFromLittleEndian<quint32>(datagram.constData()));
    const qsizetype values = qMin<qsizetype>((datagram.size() - 4) / 8, Channel_Count);
    const auto* taken = reinterpret_cast<const char*>(&record);
    for (qsizetype i = 0; i < Channel_Count; ++i) {
        const char* slot = taken + 4 + 8 * i;
        if (i < values) {
            Logger_Double wire{};
            std::memcpy(wire.Bytes, datagram.constData() + 4 + 8 * i, sizeof wire.Bytes);
            const double expected = Swap_Double(wire);
            Require(std::memcmp(slot, &expected, sizeof expected) == 0);
            continue;
        }
        // Past the whole values: the datagram's trailing bytes where it reaches, else fill.
        for (qsizetype b = 0; b < 8; ++b) {
            const qsizetype at = 4 + 8 * i + b;
            Require(slot[b] == (at < datagram.size() ? datagram[at] : '\x20'));
        }
    }
    return 0;
}
