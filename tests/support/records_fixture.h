/*
 * Builders zero a record, run the program's own Init function on it and then set the fields a test
 * cares about. The store helpers wrap the TDF calls: inserts hand back the status, while reads
 * turn it into an optional record. Inserts take the record by value, so whatever the call writes
 * into it never reaches the caller's copy.
 */
#pragma once

// Station, sensor and modem definitions as the program makes new ones, and their records stored in
// and read back from the open data store, whole and by name.

#include "platform/cp1252.h"
#include "records/modem_record.h"
#include "records/sensor_record.h"
#include "records/station_record.h"
#include "records/tdf_access.h"
#include "records/tdf_files.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

// Record_Key pads to the station size and serves sensor lookups too; modems pad to a size of their
// own.
static_assert(Station_Key_Size == Sensor_Key_Size);

// Blanks fill a short name up to the key size; a longer one is not cut, since leftJustified
// truncates only when told to.
inline QByteArray Record_Key(const QString& name) {
    return To_Cp1252(name).leftJustified(Station_Key_Size, ' ');
}

// The image covers the whole struct, padding bytes included, not just the fields in use.
template <class Record> QByteArray Record_Bytes(const Record& record) {
    return QByteArray(reinterpret_cast<const char*>(&record), sizeof record);
}

// Empty when there is no record.
template <class Record> QByteArray Record_Bytes(const std::optional<Record>& record) {
    // For an optional argument this overload is the more specialised one and wins, so the image is
    // of the record inside and not of the optional around it.
    return record ? Record_Bytes(*record) : QByteArray();
}

inline StationRecord Make_Station(const QString& name, qint32 number, qint16 factory = 0) {
    StationRecord station{};
    Init_Station(station);
    Put_Text(station.Stationsname, name);
    station.Stationsnummer = number;
    station.Werksdefinition = factory;
    return station;
}

// A definition as the program makes a new one, named, with what change sets.
inline SensorRecord Sensor(const QString& name,
                           const std::function<void(SensorRecord&)>& change = {}) {
    SensorRecord sensor{};
    Init_Sensor(sensor);
    Put_Text(sensor.Sensorname, name);
    // Runs last, so it can override what Init_Sensor set, and the name as well.
    if (change)
        change(sensor);
    return sensor;
}

inline SensorRecord Make_Sensor(const QString& name, qint32 decimals, qint32 factory = 0) {
    return Sensor(name, [=](SensorRecord& sensor) {
        sensor.Dezimalstellen = decimals;
        sensor.Werksdefinition = factory;
    });
}

inline qint32 Insert_Station(StationRecord station) {
    // Starts as a failure: a call that left status alone would not pass for success, which is 0.
    qint32 status = -1;
    // The key is cut from the record's own name field at its fixed length, so it needs no
    // terminator.
    TDF_Station(TDF_Insert, station, QByteArray(station.Stationsname, Station_Key_Size), status);
    return status;
}

inline qint32 Insert_Sensor(SensorRecord sensor) {
    qint32 status = -1;
    TDF_Sensor(TDF_Insert, sensor, QByteArray(sensor.Sensorname, Sensor_Key_Size), status);
    return status;
}

inline qint32 Insert_Modem(ModemRecord modem) {
    qint32 status = -1;
    TDF_Modem(TDF_Insert, modem, QByteArray(modem.Modemname, Modem_Key_Size), status);
    return status;
}

inline std::optional<StationRecord> Stored_Station(const QString& name) {
    StationRecord station{};
    qint32 status = -1;
    TDF_Station(TDF_GetEqual, station, Record_Key(name), status);
    // Any status but 0 ends here, so an empty result can mean a failed read as well as a missing
    // record.
    if (status != 0)
        return std::nullopt;
    return station;
}

inline std::optional<SensorRecord> Stored_Sensor(const QString& name) {
    SensorRecord sensor{};
    qint32 status = -1;
    TDF_Sensor(TDF_GetEqual, sensor, Record_Key(name), status);
    if (status != 0)
        return std::nullopt;
    return sensor;
}

inline std::optional<ModemRecord> Stored_Modem(const QString& name) {
    ModemRecord modem{};
    qint32 status = -1;
    TDF_Modem(TDF_GetEqual, modem, To_Cp1252(name).leftJustified(Modem_Key_Size, ' '), status);
    if (status != 0)
        return std::nullopt;
    return modem;
}

inline void Delete_Station(const QString& name) {
    StationRecord station{};
    qint32 status = -1;
    // The read fills station, which the delete is then handed under the same key; neither status
    // reaches the caller.
    TDF_Station(TDF_GetEqual, station, Record_Key(name), status);
    TDF_Station(TDF_Delete, station, Record_Key(name), status);
}
