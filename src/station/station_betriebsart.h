#pragma once

#include <QtGlobal>

// The operating-mode rule: the ship modes (ship not 0) reset and lock the switching outputs and
// open the ship page; the standard modes free the switching outputs and clear and lock the ship
// page but its tunnel frame. Nothing happens while the shown station is protected.
void Set_Betriebsart_Rule(qint32 ship, qint32 variant);

#include "records/station_record.h"

// The rule's resets are fields that showing a record sets: the record shown takes the
// switching-output block and the ship fields from Current_Station, where the rule put them, so
// that they outlast the record's return into Current_Station.
void Take_Rule_Fields(StationRecord& record);

// The switching-output, NMEA and ship pages and their procedures, into the station window.
void Register_OC_NMEA_Pages();
