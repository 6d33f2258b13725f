#pragma once

// Registers the sensor windows that the menu and other windows open by their form names. The
// program's start calls it once.
void Install_Sensor_Windows();
