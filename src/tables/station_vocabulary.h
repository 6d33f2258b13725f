#pragma once

#include "tables/lookup_table.h"

// Texts of the station's operating mode and PC link and of a sensor's channel kind and range.

extern Text_Table<9> Betriebsart; // codes 2 and 3 are the ship modes
extern Text_Table<1> Verbindung;  // code 1 is a modem link
extern Text_Table<6> KanalTyp;
// Column 1: ranges of analog inputs (kinds 0, 3, 4, 5); column 2: readings of a digital input
// (kinds 1, 2). Empty rows stay at the end, so a list of the filled rows keeps position = row.
extern Lookup_Table<Text_Table<8>, 1, 2> SEN_Messbereich;
