#include "sensors/sensors_windows.h"

void Install_Sensor_Windows() {}
