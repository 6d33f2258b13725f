#pragma once

#include "records/channel_tables.h"
#include "records/sensor_record.h"

#include <QtGlobal>

// assign not 0: the sensor definition goes into channel ch of tables, with a fresh vector
// partner, offset and virtual formula; the serial port chosen for the channel stays. assign 0:
// the channel is cleared, port included, and sensor is not read. EMK stays either way. A channel
// outside 0..59 changes nothing.
void Assign_Sensor_To_Kanal(Station_Channels& tables, qint32 ch, const SensorRecord& sensor,
                            qint32 assign);
