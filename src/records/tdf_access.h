#pragma once

// The one road to the data files: one operation on the station, sensor or modem file,
// serialised across program instances by TTDS_Mutex and retried while the file is locked or
// the server connection is lost. key is in stored form (blank-padded to the key width). The
// caller gets 0, 4, 9 or an error status; the record is filled only on 0 by a read.

#include "records/modem_record.h"
#include "records/sensor_record.h"
#include "records/station_record.h"

#include <QByteArray>

struct TDF_File;

void TDF_Station(qint32 op, StationRecord& record, const QByteArray& key, qint32& status);
void TDF_Sensor(qint32 op, SensorRecord& record, const QByteArray& key, qint32& status);
void TDF_Modem(qint32 op, ModemRecord& record, const QByteArray& key, qint32& status);

// The line a locked file writes, once per operation (written says whether it has).
void Lock_Line_Once(const TDF_File& entry, bool& written);
