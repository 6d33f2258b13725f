#pragma once

#include "records/kanal_block.h"
#include "records/sensor_record.h"
#include "records/station_record.h"

// The channel block of channel ch (0..59) both ways.

// Init_Kanal, then, with a sensor, the channel's settings and the sensor's definition; closed.
// A serial or virtual sensor below channel 18 has no extension entry: the fields of its kind stay
// at the defaults.
void Kanal_Block_From_Station(const StationRecord& station, int ch, const SensorRecord* sensor,
                              KanalBlock& block);

// The channel's entries of station, and sensor (from Init_Sensor) with what the block carries of
// its definition.
void Station_From_Kanal_Block(const KanalBlock& block, int ch, StationRecord& station,
                              SensorRecord& sensor);
