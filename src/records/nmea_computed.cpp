/*
 * Derives the NMEA fields that follow from other settings: the overall on flag and the two m/s
 * flags of the speed channels. Call it again after a change to the sentences, the speed channels,
 * their assigned sensors or the library, since the results are stored and not kept up to date.
 */
#include "records/nmea_computed.h"

#include <QByteArrayView>
#include <algorithm>

namespace {

// A sentence missing from this table would not switch NMEA_Aktiv on.
constexpr qint32 NMEA_Settings::*Sentence_On[] = {
    &NMEA_Settings::MWV_Aktiv,  &NMEA_Settings::MWD_Aktiv, &NMEA_Settings::MTA_Aktiv,
    &NMEA_Settings::MHU_Aktiv,  &NMEA_Settings::MMB_Aktiv, &NMEA_Settings::MTW_Aktiv,
    &NMEA_Settings::CL31_Aktiv, &NMEA_Settings::TXT_Aktiv,
};

constexpr qint32 Wind_Unit_ms = 1; // row "m/s" of WindEinheit_Array

qint32 NMEA_Any_Active(const NMEA_Settings& settings) {
    // Only the value 1 counts as on.
    return std::ranges::any_of(Sentence_On, [&](auto on) { return settings.*on == 1; }) ? 1 : 0;
}

qint32 Speed_Sensor_In_ms(const Station_Channels& tables, qint32 channel,
                          std::span<const SensorRecord> library) {
    // Covers 0, no channel, and keeps the index below in range: channel 1 reads entry 0.
    if (channel < 1 || channel > Channel_Count)
        return 0;
    // The sensor assigned now, not the name a channel list showed when it was last filled.
    const char(&name)[32] = tables.Channel_Sensor[channel - 1];
    const SensorRecord* sensor = Find_Sensor(library, QByteArrayView(name, sizeof name));
    // A sensor not found in the library gives 0, just like one with another unit.
    return sensor && sensor->Windeinheit == Wind_Unit_ms ? 1 : 0;
}

} // namespace

void Set_NMEA_Computed(NMEA_Settings& settings, const Station_Channels& tables,
                       std::span<const SensorRecord> library) {
    settings.NMEA_Aktiv = NMEA_Any_Active(settings);
    settings.MWV_WG_ms = Speed_Sensor_In_ms(tables, settings.MWV_WG_Kanal, library);
    settings.MWD_WG_ms = Speed_Sensor_In_ms(tables, settings.MWD_WG_Kanal, library);
}
