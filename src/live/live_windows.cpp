/*
 * Ties form names to the functions that open the live windows, and station modes to the jobs that
 * Do_Get_Station is to run for them; a mode must be registered before its window starts.
 */
#include "live/live_windows.h"

#include "link/station_jobs.h"
#include "live/dxipmomentan.h"
#include "live/dxmomentan.h"
#include "live/dxonoff.h"
#include "live/dxrohwert.h"
#include "shell/window_registry.h"

namespace {

constexpr Window_Def Windows[] = {
    {"DXMOMENTAN", DXMOMENTAN_Show},
    {"DXROHWERT", DXROHWERT_Show},
    {"DXIPMOMENTAN", DXIPMOMENTAN_Show},
    {"DXONOFF", DXONOFF_Show},
};

} // namespace

void Install_Live_Windows() {
    Register_Windows(Windows);
    Register_Station_Work(Mode_MomentanWert, Do_MomentanWert);
    Register_Station_Work(Mode_RohWert, Do_RohWert);
    Register_Station_Work(Mode_ONOFFWert, Do_ONOFFWert);
}
