/*
 * Lays out the logger's binary replies by appending field after field in the order of the record.
 * Value records begin with the station's clock, followed by made-up numbers that reveal which
 * channel or group they belong to. The status reply instead fills a structure and sends its bytes
 * whole.
 */
#include "logger_records.h"

#include "records/cfg_conventions.h"
#include "records/logger_double.h"
#include "records/station_status_record.h"

#include <QtEndian>
#include <algorithm>
#include <array>

void Append_U32(QByteArray& record, quint32 value) {
    // Converted first, so that the bytes come out in the logger's order on a big-endian host too.
    const quint32 little = qToLittleEndian(value);
    record.append(reinterpret_cast<const char*>(&little), sizeof little);
}

namespace {

void Append_Double(QByteArray& record, double value) {
    const Logger_Double logger = Swap_Double(value);
    record.append(reinterpret_cast<const char*>(logger.Bytes), sizeof logger.Bytes);
}

QByteArray Channel_Values(const Station& station, double scale, double fraction) {
    QByteArray record;
    Append_U32(record, Clock(station));
    for (const int c : Channels_In_Use(station))
        Append_Double(record, scale * (c + 1) + fraction);
    return record;
}

} // namespace

QByteArray Instant_Values(const Station& station) {
    return Channel_Values(station, 10.0, 0.25);
}

QByteArray Raw_Values(const Station& station) {
    return Channel_Values(station, 100.0, 0.5);
}

QByteArray Wind_Data(const Station& station) {
    const Station_Block& block = station.station;
    struct Pair {
        qint32 on;
        std::array<qint32, 2> channels; // direction, speed
    };
    const std::array<Pair, 2> pairs = {{
        {block.Wind1_Aktiv, {block.Wind1_WR_Kanal, block.Wind1_WG_Kanal}},
        {block.Wind2_Aktiv, {block.Wind2_WR_Kanal, block.Wind2_WG_Kanal}},
    }};
    QByteArray record;
    Append_U32(record, Clock(station));
    int group = 0;
    for (const Pair& pair : pairs) {
        Append_U32(record, static_cast<quint32>(pair.on));
        for (const qint32 channel : pair.channels) {
            // Runs on across both pairs, so pair 1 holds groups 1 and 2, and pair 2 groups 3 and
            // 4. Group 3 carries 30 to 35. With the clock and two switch fields this makes 4 + 2 ×
            // (4 + 2 × (4 + 48)) = 220 bytes.
            ++group;
            Append_U32(record, static_cast<quint32>(channel));
            for (int i = 0; i < Wind_Values; ++i)
                Append_Double(record, 10.0 * group + i);
        }
    }
    return record;
}

QByteArray Station_Status(const Station& station) {
    StationStatusRecord status{};
    status.Stationsnummer = station.station.Stationsnummer;
    Text_To_Logger(status.MAC_Adresse, sizeof status.MAC_Adresse, "00-50-C2-00-00-01", Trim::None);
    // The name is copied byte for byte between the two blocks, so a change of either field's size
    // must stop the build.
    static_assert(sizeof status.Stationsname == sizeof station.station.Stationsname);
    std::copy_n(station.station.Stationsname, sizeof status.Stationsname, status.Stationsname);
    status.Konfigurationszeit = static_cast<quint32>(station.station.Konfigurationszeit);
    Text_To_Logger(status.Firmware, sizeof status.Firmware, station.firmware, Trim::None);
    for (int c = 0; c < Channel_Count; ++c)
        status.Kanal_Aktiv[c] = station.channels[c].Kanal_Aktiv;
    return Block_Bytes(status).toByteArray();
}

QByteArray Code_Reply(quint8 code) {
    // 0x17 is 23, so code 5 gives the bytes 0x17 and 0x05.
    return QByteArray{"\x17", 1} + static_cast<char>(code);
}
