#pragma once

#include "records/cfg_conventions.h"

#include <span>

// The fields that the build and the rebuild convert alike, one table for both directions.

// StationRecord and Station_Block: every field but the name, the time, the network texts and
// the reserve.
std::span<const Field_Map> Station_Block_Fields();

// SensorRecord and KanalBlock: what every channel kind sends of its sensor.
std::span<const Field_Map> Sensor_Common_Fields();
// What the rebuild takes back into a sensor besides; the build sends these by channel kind.
std::span<const Field_Map> Sensor_Kind_Fields();

// The references and doubles of the parts whose layout the block shares (one offset for both);
// the analog outputs with their on flag and interface.
std::span<const Field_Map> OC_Fields();
std::span<const Field_Map> NMEA_Fields();
std::span<const Field_Map> DAC_Fields();
