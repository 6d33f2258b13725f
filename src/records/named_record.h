#pragma once

// A definition by the name a list shows: loaded, or stored under a name of its own.

#include "records/modem_record.h"
#include "records/sensor_record.h"
#include "records/station_record.h"

#include <QByteArray>
#include <QString>

#include <functional>

// The record stored under name, else the defaults (Init_Station, Init_Sensor, Init_Modem, which
// blank the name); true when it was stored.
bool Load_Named_Record(StationRecord& record, const QString& name);
bool Load_Named_Record(SensorRecord& record, const QString& name);
bool Load_Named_Record(ModemRecord& record, const QString& name);

// The key a definition is stored under: its whole name field, the padding included.
QByteArray Key_Of(const StationRecord& record);
QByteArray Key_Of(const SensorRecord& record);
QByteArray Key_Of(const ModemRecord& record);

// What Store_Under_Name returns when the name was taken and overwrite said no.
constexpr qint32 Store_Declined = -1;

// Puts name into the record's key and stores it there. A name already taken is asked about
// first with the record stored under it: false stores nothing. The status of the Update or Insert
// otherwise.
qint32 Store_Under_Name(StationRecord& record, const QString& name,
                        const std::function<bool(const StationRecord& stored)>& overwrite);
qint32 Store_Under_Name(SensorRecord& record, const QString& name,
                        const std::function<bool(const SensorRecord& stored)>& overwrite);
