/*
 * Builds station and sensor records in memory, stores them through TDF_Station and TDF_Sensor and
 * reads them back as raw bytes, so that a test can compare whole records. Lookups go by a 32-byte
 * name key. The inserts return the status of the call, while the reads take 0 as found and turn
 * any other status into an empty array.
 */
#pragma once

// Station and sensor definitions in a real data store for the export and import tests.

#include "platform/cp1252.h"
#include "records/sensor_record.h"
#include "records/station_record.h"
#include "records/tdf_access.h"
#include "records/tdf_files.h"

#include <QByteArray>
#include <QString>

#include <cstring>

inline StationRecord Make_Station(const QString& name, qint32 number, qint16 factory = 0) {
    StationRecord station{};
    Init_Station(station);
    Put_Text(station.Stationsname, name);
    station.Stationsnummer = number;
    station.Werksdefinition = factory;
    return station;
}

inline SensorRecord Make_Sensor(const QString& name, qint32 decimals, qint32 factory = 0) {
    SensorRecord sensor{};
    Init_Sensor(sensor);
    Put_Text(sensor.Sensorname, name);
    sensor.Dezimalstellen = decimals;
    sensor.Werksdefinition = factory;
    return sensor;
}

template <class Record> QByteArray Record_Bytes(const Record& record) {
    return QByteArray(reinterpret_cast<const char*>(&record), sizeof record);
}

// The key is the name in code page 1252, filled up with spaces: "Nordmole" gives 8 letters and 24
// spaces. A name over 32 bytes is not cut, as leftJustified truncates only on request.
inline QByteArray Stored_Key(const QString& name) {
    return To_Cp1252(name).leftJustified(32, ' ');
}

inline qint32 Insert_Station(StationRecord station) {
    qint32 status = -1;
    // The key is all 32 bytes of the record's own name field, so it carries the same padding as
    // the record.
    TDF_Station(TDF_Insert, station, QByteArray(station.Stationsname, 32), status);
    return status;
}

inline qint32 Insert_Sensor(SensorRecord sensor) {
    qint32 status = -1;
    TDF_Sensor(TDF_Insert, sensor, QByteArray(sensor.Sensorname, 32), status);
    return status;
}

// The stored record's bytes, empty when there is none.
inline QByteArray Stored_Station(const QString& name) {
    StationRecord station{};
    qint32 status = -1;
    TDF_Station(TDF_GetEqual, station, Stored_Key(name), status);
    return status == 0 ? Record_Bytes(station) : QByteArray();
}

inline QByteArray Stored_Sensor(const QString& name) {
    SensorRecord sensor{};
    qint32 status = -1;
    TDF_Sensor(TDF_GetEqual, sensor, Stored_Key(name), status);
    return status == 0 ? Record_Bytes(sensor) : QByteArray();
}

inline void Delete_Station(const QString& name) {
    StationRecord station{};
    qint32 status = -1;
    // Reads first, so that the delete is handed the stored record and not a zeroed one.
    TDF_Station(TDF_GetEqual, station, Stored_Key(name), status);
    TDF_Station(TDF_Delete, station, Stored_Key(name), status);
}
