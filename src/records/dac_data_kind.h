#pragma once

#include "records/station_record.h"

#include <QtGlobal>
#include <array>

// The speed and direction channels of the active wind pairs, W1..W4: pair 1 speed, pair 1
// direction, pair 2 speed, pair 2 direction; 99 where a pair is off or names no channel.
using Wind_Channels = std::array<qint32, 4>;
Wind_Channels Active_Wind_Channels(const StationRecord& station);

// The logger's code of an analog output's data kind (0 instant, 1 10-minute mean, 2 2-minute
// mean, 3 raw) on the PC channel channel: a raw value is 9, a mean on a wind channel the code of
// the last pair and quantity that names the channel.
qint32 DAC_Code(qint32 kind, qint32 channel, const Wind_Channels& wind);
// The PC data kind of a logger code, keep for a code that has none.
qint32 DAC_Data_Kind(qint32 code, qint32 keep);
