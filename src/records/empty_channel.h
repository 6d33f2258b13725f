#pragma once

// A channel without sensor, as the station record, the channel tables and the logger's channel
// block all keep it.

#include "platform/blanks.h"

#include <QByteArrayView>

// The sensor key a channel without sensor is given.
inline constexpr char No_Sensor[] = "---";

// True for the key of a channel without sensor: blank, or "---" with blanks around it at most.
inline bool Is_Empty_Channel(QByteArrayView sensor_key) {
    const QByteArrayView name = Trimmed_Blanks(sensor_key);
    return name.isEmpty() || name == QByteArrayView(No_Sensor);
}
