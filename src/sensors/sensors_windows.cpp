#include "sensors/sensors_windows.h"

#include "sensors/dxsensor.h"
#include "shell/window_registry.h"

namespace {
constexpr Window_Def Windows[] = {
    {"DXSENSOR", [](QWidget* owner, qint32, qint32) { return DXSENSOR_Show(owner); }},
};
} // namespace

void Install_Sensor_Windows() {
    Register_Windows(Windows);
}
