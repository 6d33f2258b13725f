#pragma once

#include "records/station_record.h"

#include <QtGlobal>

// The channel part of a station while the station window edits it: the channel pages and the
// channel dialogs change these tables, and the window moves them to and from the record it shows
// and reads. Index ch = 0..59; the serial and virtual tables ch - First_Extension_Channel; the
// EMK table the analog channels only.
struct Station_Channels {
    qint32 Channel_Used[Channel_Count];
    char Channel_Sensor[Channel_Count][32]; // sensor key, "---" when none
    char Channel_LCD[Channel_Count][16];
    qint32 Channel_Param[Channel_Count]; // the sensor's Logger_Parameter as assigned
    qint32 Channel_Vector_Partner[Channel_Count];
    double Channel_Offset[Channel_Count];
    qint32 Channel_Processing[Channel_Count];
    qint32 Channel_Sensor_Type[Channel_Count];

    qint32 Channel_Kind[Extension_Count];
    qint32 Channel_Interface[Extension_Count];
    qint32 Channel_Protocol[Extension_Count];
    char Channel_Designation[Extension_Count][32];
    char Channel_Unit[Extension_Count][8];
    qint32 Channel_Decimals[Extension_Count];
    Virtual_Formula Channel_Formula[Extension_Count];

    double Channel_EMK[Analog_Channel_Count];
};

// The station window's working copy; it sits above this layer, so the copy lives here.
extern Station_Channels Channel_Tables;

void Channels_From_Station(const StationRecord& station, Station_Channels& tables);
// Writes the channel tables of station and nothing else.
void Channels_Into_Station(const Station_Channels& tables, StationRecord& station);
