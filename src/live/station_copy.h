#pragma once

#include "records/station_record.h"

// Current_Station as the instant-values or on/off window found it, put back when it closes.
extern StationRecord Current_Station_Copy;
