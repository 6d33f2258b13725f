#include "maintenance/maintenance_windows.h"

#include "maintenance/dxclearcf.h"
#include "maintenance/dxclock.h"
#include "maintenance/dxcriticalerror.h"
#include "maintenance/dxmodem.h"
#include "maintenance/dxreset.h"
#include "maintenance/dxrestart.h"
#include "maintenance/dxterminate.h"
#include "maintenance/frmmodem.h"
#include "shell/window_registry.h"

namespace {
constexpr Window_Def Windows[] = {
    {"DXCLEARCF", &DXCLEARCF_Show}, {"DXRESET", &DXRESET_Show},
    {"DXRESTART", &DXRESTART_Show}, {"DXTERMINATE", &DXTERMINATE_Show},
    {"DXCLOCK", &DXCLOCK_Show},     {"DXCRITICALERROR", &DXCRITICALERROR_Show},
    {"DXMODEM", &DXMODEM_Show},
};
} // namespace

void Install_Maintenance_Windows() {
    Register_Windows(Windows);
    Install_FRMMODEM();
}
