/*
 * Gives the state shared by the station window and its pages its start values.
 */
#include "station/station_globals.h"

qint32 Write_Protected = 0;
qint32 Station_Number_Change = 0;
qint32 Loaded_Station_Number = 0;
qint32 Station_PC_Port = 0;
qint32 Station_Page = 0;
qint32 Station_Help_Context = 1100;
Wind_Channels DAC_Wind_Channels = {99, 99, 99, 99};
