#include "station/station_windows.h"

void Install_Station_Windows() {}
