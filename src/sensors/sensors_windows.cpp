/*
 * Registers the sensor library window under its form name and hands the station code the two
 * functions that show the channel editors.
 */
#include "sensors/sensors_windows.h"

#include "sensors/dxdetails.h"
#include "sensors/dxsensor.h"
#include "sensors/virtuell.h"
#include "shell/window_registry.h"
#include "station/station_channels.h"

namespace {
constexpr Window_Def Windows[] = {
    {"DXSENSOR", [](QWidget* owner, qint32, qint32) { return DXSENSOR_Show(owner); }},
};
} // namespace

void Install_Sensor_Windows() {
    Register_Windows(Windows);
    Install_Channel_Editors(&DXDETAILS_Show, &VIRTUELL_Show);
}
