/*
 * Defines the one shared station copy, value-initialised at program start.
 */
#include "live/station_copy.h"

StationRecord Current_Station_Copy{};
