#pragma once

#include "records/channel_tables.h"
#include "records/nmea_settings.h"
#include "records/sensor_record.h"

#include <span>

// The fields the pages do not offer: NMEA_Aktiv, 1 when any of the eight sentences is on (port
// flags do not count); MWV_WG_ms and MWD_WG_ms, 1 when the sensor definition assigned in tables
// to that speed channel is in library and measures in m/s.
void Set_NMEA_Computed(NMEA_Settings& settings, const Station_Channels& tables,
                       std::span<const SensorRecord> library);
