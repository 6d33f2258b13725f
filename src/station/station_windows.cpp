/*
 * Ties the form name DXSTATION to the function that shows its window.
 */
#include "station/station_windows.h"

#include "shell/window_registry.h"
#include "station/dxstation.h"

namespace {
constexpr Window_Def Windows[] = {
    {"DXSTATION", &DXSTATION_Show},
};
} // namespace

void Install_Station_Windows() {
    Register_Windows(Windows);
}
