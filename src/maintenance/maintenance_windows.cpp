/*
 * Ties form names to the functions that show the windows and hands that table to the window
 * registry. The modem status window has no row, because it is reached through a service of its
 * own, which is installed afterwards.
 */
#include "maintenance/maintenance_windows.h"

#include "maintenance/dxclearcf.h"
#include "maintenance/dxclock.h"
#include "maintenance/dxconfigmsg.h"
#include "maintenance/dxcriticalerror.h"
#include "maintenance/dxidentitaet.h"
#include "maintenance/dxmodem.h"
#include "maintenance/dxreset.h"
#include "maintenance/dxrestart.h"
#include "maintenance/dxstatuscode.h"
#include "maintenance/dxterminate.h"
#include "maintenance/frmmodem.h"
#include "shell/window_registry.h"

namespace {
// A window can be opened by name only with a row here; its show function takes owner, modal and
// user value like the others.
constexpr Window_Def Windows[] = {
    {"DXCLEARCF", &DXCLEARCF_Show},             // 6014
    {"DXRESET", &DXRESET_Show},                 // 6012
    {"DXRESTART", &DXRESTART_Show},             // 6013
    {"DXTERMINATE", &DXTERMINATE_Show},         // 6020
    {"DXCLOCK", &DXCLOCK_Show},                 // 6026
    {"DXCRITICALERROR", &DXCRITICALERROR_Show}, // 6015
    {"DXMODEM", &DXMODEM_Show},                 // 6028
    {"DXIDENTITAET", &DXIDENTITAET_Show},       // 6030
    {"DXSTATUSCODE", &DXSTATUSCODE_Show},       // 6010
    {"DXCONFIGMSG", &DXCONFIGMSG_Show},
};
} // namespace

void Install_Maintenance_Windows() {
    Register_Windows(Windows);
    Install_FRMMODEM();
}
