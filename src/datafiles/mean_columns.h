#pragma once

// The value columns of a station's mean values, as the logger sends them: per channel in use,
// in channel order, its mean and, when the station records them, its minimum and maximum.

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <vector>

struct StationRecord;

struct Mean_Column {
    QString label;
    qint32 decimals = 0;
};

// Where the minimum and maximum of channels S18 to S60 take their labels from: the short name,
// as the CSV file writes them, or the sensor designation, as the last mean value shows them.
enum class Extension_Extremes { Short_Name, Designation };

// Decimals of the sensor with that 32-character key.
using Sensor_Decimals_Fn = std::function<qint32(const QByteArray& key)>;

struct Sensor_Decimals {
    qint32 decimals = 0;
    qint32 status = 0; // of the data file's read
};

// Reads the sensor data file; a sensor that is not there, or that could not be read, has the
// defaults' decimals.
Sensor_Decimals Read_Sensor_Decimals(const QByteArray& key);
qint32 Stored_Sensor_Decimals(const QByteArray& key);

// Channels 1 to 17 take the sensor's decimals, 18 to 60 the station's own.
std::vector<Mean_Column>
Mean_Columns(const StationRecord& station, Extension_Extremes extremes,
             const Sensor_Decimals_Fn& sensor_decimals = Stored_Sensor_Decimals);
