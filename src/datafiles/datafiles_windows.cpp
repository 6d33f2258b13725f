#include "datafiles/datafiles_windows.h"

#include "datafiles/dxexport.h"
#include "datafiles/dximport.h"
#include "datafiles/dxshowcsv.h"
#include "shell/window_registry.h"

namespace {
constexpr Window_Def Windows[] = {
    {"DXEXPORT", &DXEXPORT_Show},
    {"DXIMPORT", &DXIMPORT_Show},
    {"DXSHOWCSV", &DXSHOWCSV_Show},
};
} // namespace

void Install_Datafiles_Windows() {
    Register_Windows(Windows);
}
