#pragma once

// The NMEA block and the ship fields on their three pages.

#include "records/nmea_settings.h"

#include <QtGlobal>

// The rate and format lists, filled once when the station window is made.
void Fill_NMEA_Lists();
void Fill_cbNMEAKanal();
// The ship fields and the NMEA_Settings of Current_Station on the pages, then the port rule.
void Show_Temp_NMEA_Pages();
// The ship page into Current_Station's ship fields, both NMEA pages into block.
void Read_Temp_NMEA_Pages(NMEA_Settings& block);
// The 23 ship fields of Current_Station cleared and shown; the Funktionsart rule stays as it is.
void Reset_Temp_Schiff();
// The STB and PT/STB wind rows for Funktionsart 0 ("1   Sensor") or 1; any other value leaves
// them.
void Enable_Schiff_Controls(qint32 funktionsart);
// The ship page's controls outside the tunnel frame.
void Enable_Schiff_Page(qint32 on);
