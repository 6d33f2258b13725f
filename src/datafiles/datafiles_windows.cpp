/*
 * Pairs form names with the functions that show them, hands that table to the window registry, and
 * registers the two mean-value jobs as station work under their modes.
 */
#include "datafiles/datafiles_windows.h"

#include "datafiles/dxexport.h"
#include "datafiles/dxgetlastmw.h"
#include "datafiles/dximport.h"
#include "datafiles/dxmittelwert.h"
#include "datafiles/dxreadusbstick.h"
#include "datafiles/dxshowcsv.h"
#include "datafiles/dxusblw.h"
#include "link/station_jobs.h"
#include "shell/window_registry.h"

namespace {
// The lambda drops the third argument, which DXMITTELWERT_Show does not take, so that its entry
// has the same signature as the others.
constexpr Window_Def Windows[] = {
    {"DXEXPORT", &DXEXPORT_Show},
    {"DXIMPORT", &DXIMPORT_Show},
    {"DXSHOWCSV", &DXSHOWCSV_Show},
    {"DXMITTELWERT",
     [](QWidget* owner, qint32 modal, qint32) { return DXMITTELWERT_Show(owner, modal); }},
    {"DXGETLASTMW", &DXGETLASTMW_Show},
    {"DXUSBLW", &DXUSBLW_Show},
    {"DXREADUSBSTICK", &DXREADUSBSTICK_Show},
};
} // namespace

void Install_Datafiles_Windows() {
    Register_Windows(Windows);
    Register_Station_Work(Mode_MittelWert, Do_MittelWert);
    Register_Station_Work(Mode_LastMittelWert, Do_LastMittelWert);
}
