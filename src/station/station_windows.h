#pragma once

// Registers the station configuration windows that the menu and other windows open by their form
// names. The program's start calls it once.
void Install_Station_Windows();
