#pragma once

// Name lists of the three data files and the sensor library in memory.

#include "records/sensor_record.h"

#include <QList>
#include <QStringList>

#include <span>

// Fill names(1) .. names(count) with the trimmed keys in key order; count 0 leaves the list as
// it was. No status: a list that fails to load is shorter or empty.
void LoadStatArray(QStringList& names, qint32& count);
void LoadSenArray(QStringList& names, qint32& count);
void LoadModemArray(QStringList& names, qint32& count);

// A definition as a list shows it (the trimmed name) beside the key it is stored under, which may
// begin with a blank. Entries 0 .. size - 1 in key order, server browse in server mode.
struct Definition_Key {
    QString name;
    QByteArray key;
};
QList<Definition_Key> LoadStatKeys();
QList<Definition_Key> LoadSenKeys();

// Whole sensor records, entries 1 .. count in key order; entries beyond the count mean nothing.
extern QList<SensorRecord> All_Sensors; // every sensor with a non-blank name
extern qint32 All_Sensors_Count;
extern QList<SensorRecord> Sensors_Analog; // channel kinds 0 (analog) and 4 (n/a)
extern qint32 Sensors_Analog_Count;
extern QList<SensorRecord> Sensors_Digital; // 1 (digital) and 2 (status)
extern qint32 Sensors_Digital_Count;
extern QList<SensorRecord> Sensors_Status; // 2
extern qint32 Sensors_Status_Count;
extern QList<SensorRecord> Sensors_SerVirt; // 3 (serial) and 5 (virtual)
extern qint32 Sensors_SerVirt_Count;

void Load_All_Sensors();

// The sensors All_Sensors holds now: entries 1 .. All_Sensors_Count, none beyond the list.
std::span<const SensorRecord> Sensor_Library();
