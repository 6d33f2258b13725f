/*
 * Builds the simulated logger's starting state and keeps its channels and clock. The blocks come
 * from a station record put through the program's own conversion, then the identity and the
 * channels in use are set on top. The clock is not a running counter but an offset to the PC's
 * time, so it advances by itself.
 */
#include "station.h"

#include "platform/cp1252.h"
#include "platform/dates.h"
#include "records/cfg_build.h"
#include "records/cfg_conventions.h"

#include <memory>

namespace {

constexpr int Filled_At_Start = 3;

qint64 Pc_Seconds() {
    return static_cast<quint32>(Date_To_Unix(Date_Now()));
}

} // namespace

Station New_Station(quint16 address) {
    // What a new station record sends, so the blocks are in the logger's form throughout.
    auto record = std::make_unique<StationRecord>();
    Init_Station(*record);
    Put_Text(record->Stationsname, QStringLiteral("LOGGER-SIM"));
    record->Stationsnummer = address;
    record->Letzte_Konfiguration = Date_Serial_Time(2024, 1, 1, 0, 0, 0);
    // Wind pair 1 on channels 1 and 2, so the wind groups name real channels.
    record->Wind1_Aktiv = 1;
    record->Wind1_WR_Kanal = 1;
    record->Wind1_WG_Kanal = 2;

    Station station;
    qint32 err = 0;
    Build_CFG_Records(*record, station.station, station.kunde, station.oc, station.nmea,
                      station.dac, station.dv, station.channels, err);
    Text_To_Logger(station.identity.Bezeichnung, sizeof station.identity.Bezeichnung, "KORVEL RQ70",
                   Trim::None);
    Text_To_Logger(station.identity.Seriennummer, sizeof station.identity.Seriennummer, "SIM",
                   Trim::None);
    Close_Block(station.identity);
    // Must follow the conversion, which writes the channel blocks that this changes.
    Fill_Channels(station, Filled_At_Start);
    // Takes the address from the finished station block; before this it is still the default 1.
    station.Restart();
    return station;
}

void Fill_Channels(Station& station, int count) {
    for (int c = 0; c < Channel_Count; ++c) {
        // A count of 3 turns on indices 0 to 2. Zero turns all channels off, and a count above
        // Channel_Count turns all on.
        station.channels[c].Kanal_Aktiv = c < count ? 1 : 0;
        Close_Block(station.channels[c]);
    }
}

QList<int> Channels_In_Use(const Station& station) {
    QList<int> in_use;
    for (int c = 0; c < Channel_Count; ++c) {
        if (station.channels[c].Kanal_Aktiv != 0)
            in_use.append(c);
    }
    return in_use;
}

quint32 Clock(const Station& station) {
    return static_cast<quint32>(Pc_Seconds() + station.clock_offset);
}

void Set_Clock(Station& station, quint32 seconds) {
    // With the PC at 1000, a sent time of 1600 and an error of 5, the offset is 605 and the clock
    // reads 1605 at once. The sum is done in signed 64 bits, so a clock set behind the PC gives a
    // negative offset.
    station.clock_offset = seconds + station.clock_set_error - Pc_Seconds();
}

quint32 Logger_Seconds(int year, int month, int day, int hour, int minute, int second) {
    const double date = Date_Serial_Time(year, month, day, hour, minute, second);
    return date == 0.0 ? 0 : static_cast<quint32>(Date_To_Unix(date));
}
