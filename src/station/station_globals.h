#pragma once

// Program-wide state of the station window and its pages.

#include "records/dac_data_kind.h"

#include <QtGlobal>

// 1 while the shown station is write-protected, or a factory definition shown outside master
// mode; every record read from the pages carries it.
extern qint32 Write_Protected;
// 1 once the user confirmed that the logger is to be addressed under the number now typed.
extern qint32 Station_Number_Change;
// The station number of the record last shown, or last sent under.
extern qint32 Loaded_Station_Number;
// The PC port of the station as last shown or stored, No_Port for a new one: a record read while
// no port is chosen keeps it, and the port list falls back to it when the port it showed goes.
extern qint32 Station_PC_Port;
// The tab item shown last; it outlives the window, from one opening to the next.
extern qint32 Station_Page;
// What F1 opens on the station window.
extern qint32 Station_Help_Context;
// The channels of the active moving-average wind pairs, W1..W4; 99 for none.
extern Wind_Channels DAC_Wind_Channels;
