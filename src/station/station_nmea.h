#pragma once

// The NMEA block and the ship fields on their three pages.

#include "records/nmea_settings.h"

// The channel lists of the three pages, each keeping its selected index.
void Fill_cbNMEAKanal();
// The channel lists of the three pages, then the NMEA_Settings of Current_Station on both NMEA
// pages. The ship page shows after it, when its lists are filled.
void Show_Temp_NMEA();
// Both NMEA pages into block.
void Read_Temp_NMEA(NMEA_Settings& block);
