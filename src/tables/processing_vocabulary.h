#pragma once

#include "tables/lookup_table.h"

// Texts of a sensor definition's coded choices and of the wind pairs' mean calculations.

extern Text_Table<5> Polynom;
extern Text_Table<15> Skalierung;
extern Text_Table<4> WindEinheit_Array; // the sensor window offers rows 0..2 only
extern Text_Table<1> Mini_Text;
extern Text_Table<1> Maxi_Text;
extern Text_Table<19> Verarbeitung;
extern Text_Table<22> Formel; // calculation kinds of a virtual sensor
extern Text_Table<23> SenText;
extern Text_Table<5> Sonderfunktion;
// Column 1 the name, column 2 the code letter.
extern Lookup_Table<Text_Table<26>, 1, 2> PC_Sensor_Typ;
extern Text_Table<1> BerechnungsArt_WR;
extern Text_Table<1> BerechnungsArt_WG;
