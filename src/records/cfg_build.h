#pragma once

#include "records/kanal_block.h"
#include "records/station_block.h"
#include "records/station_record.h"

#include <QtGlobal>
#include <span>

class QWidget;

// The station configuration window, owner of the build's message boxes; null while it is not
// open. The window sits above this layer, so its handle lives here.
extern QWidget* Station_Window;

// The 66 logger blocks of station with the sensors of All_Sensors, each cleared first and closed
// by its check sum. err = 1 when a channel names a sensor that All_Sensors does not hold: a box
// names the sensor and the channel goes as not in use; else 0.
void Build_CFG_Records(const StationRecord& station, Station_Block& stationBlk,
                       Kunde_Block& kundeBlk, OC_Settings& ocBlk, NMEA_Settings& nmeaBlk,
                       DAC_Settings& dacBlk, DV_Block& dvBlk,
                       std::span<KanalBlock, Channel_Count> kanalBlk, qint32& err);
