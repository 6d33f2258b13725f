#pragma once

// A stick as the logger leaves it for the reader: the configuration of a station built as the
// station window writes it, the sensor library it was built from.

#include "records/tst_cfg_fixture.h"

#include <QDateTime>

// Channels S01 (sensor decimals 1) and S18 (its own 2 decimals) in use, no minimum or maximum.
inline StationRecord Stick_Station() {
    StationRecord station{};
    Init_Station(station);
    Put_Bytes(station.Stationsname, "NAME");
    station.Stationsnummer = 42;
    station.Extremwerte = 0;
    for (const int ch : {0, First_Extension_Channel}) {
        station.Kanal_Aktiv[ch] = 1;
        Put_Bytes(station.Kanal_Sensor[ch], Sensor_Name(ch));
    }
    Put_Bytes(station.Kanal_LCD_Name[0], "T1");
    Put_Bytes(station.Kanal_LCD_Name[First_Extension_Channel], "RH");
    station.Ser_Dezimalstellen[0] = 2;
    return station;
}

inline QByteArray Config_Bytes() {
    SensorRecord t1 = Sensor_Of_Channel(0);
    t1.Dezimalstellen = 1;
    Use_Library({t1, Sensor_Of_Channel(First_Extension_Channel)});
    Stick_Config_File file;
    qint32 err = -1;
    Build_Stick_File(Stick_Station(), file, err);
    return err == 0 ? QByteArray(reinterpret_cast<const char*>(&file), sizeof file) : QByteArray();
}
