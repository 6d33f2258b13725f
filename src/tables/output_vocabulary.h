#pragma once

#include "tables/lookup_table.h"

// Storage intervals, baud rates, handshakes, analog-output kinds and NMEA number formats. Records
// keep row numbers; the logger's blocks carry the numbers of these rows.

extern Number_Table<9> Intervall_Array; // minutes, ascending
extern Number_Table<10> Baud_Array;     // bits per second, ascending
extern Text_Table<1> Handshake_Array;   // of the PC link
extern Text_Table<1> Abruf_Array;       // filled, read by nothing
extern Text_Table<6> Frequenz_Array;    // filled, read by nothing
// Data kinds of an analog output; rows 1 and 2 only for a channel of an active wind pair.
extern Text_Table<3> DatenArt_W;
extern Text_Table<3> DatenArt;
// Output kinds: the settings store the code of a row, not the row.
extern Number_Table<15> DAC_Ausgabeart_Code;
extern Text_Table<15> DAC_Ausgabeart_Text_57; // as offered for outputs 5, 6 and 7
extern Text_Table<15> DAC_Ausgabeart_Text;    // as offered for outputs 1 to 4 and 8
extern Text_Table<2> NMEA_Format;
