#pragma once

#include "records/identity_block.h"
#include "records/kanal_block.h"
#include "records/station_block.h"
#include "records/station_record.h"
#include "records/station_status_record.h"

#include <QtGlobal>
#include <span>

// A new station from a logger's blocks: Init_Station's defaults for what the blocks do not carry
// (the PC link among them), the serial number from the identity block and the MAC address and
// firmware from the status record. Block values are taken as they come; check sums are the
// caller's. Every channel in use that names a sensor goes through Create_Sensor; created is 1
// when one did. The logger's DV block is not taken back.
void Rebuild_STAT_SEN(StationRecord& station, const Station_Block& stationBlk,
                      const Kunde_Block& kundeBlk, const OC_Settings& ocBlk,
                      const NMEA_Settings& nmeaBlk, const DAC_Settings& dacBlk,
                      const DV_Block& dvBlk, std::span<const KanalBlock, Channel_Count> kanalBlk,
                      const IdentitatBlock& identityBlk, const StationStatusRecord& statusRec,
                      qint32& created);

// Stores sensor in the sensor data file unless its name is blank or "---" (then nothing) or the
// file holds that name already (then the stored definition stays). created = 1 unless nothing.
void Create_Sensor(const SensorRecord& sensor, qint32& created);
