#pragma once

// The NMEA block and the ship fields on their three pages.

#include "records/nmea_settings.h"

// The channel lists of the three pages, each keeping its selected index.
void Fill_cbNMEAKanal();
// The ship fields and the NMEA_Settings of Current_Station on the pages, then the port rule.
void Show_Temp_NMEA();
// The ship page into Current_Station's ship fields, both NMEA pages into block.
void Read_Temp_NMEA(NMEA_Settings& block);
