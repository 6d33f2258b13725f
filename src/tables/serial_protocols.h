#pragma once

#include "tables/lookup_table.h"

// Names of the logger's serial protocols and of the values each protocol's telegram carries.
// They read the same in every language.

extern Text_Table<20> Seriell_Protokoll;
// The highest protocol a sensor definition may choose; rows above it exist but are not offered.
extern qint32 Seriell_Protokoll_Max;
// Protocol first, then value number. A value without a name reads as its number and "   n/a".
extern Lookup_Table<Text_Table<99>, 0, 20> Seriell_Messwert_Text;
