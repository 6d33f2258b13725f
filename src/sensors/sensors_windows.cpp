#include "sensors/sensors_windows.h"

#include "sensors/dxdetails.h"
#include "sensors/virtuell.h"
#include "station/station_channels.h"

void Install_Sensor_Windows() {
    Install_Channel_Editors(&DXDETAILS_Show, &VIRTUELL_Show);
}
