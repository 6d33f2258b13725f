/*
 * Binds window names to their show functions and registers them; the names must match the menu's
 * command table, or the items start greyed.
 */
#include "shell/shell_windows.h"

#include "shell/dxarbeitsplatz.h"
#include "shell/dxcsv.h"
#include "shell/dxinfo.h"
#include "shell/dxmastermodus.h"
#include "shell/window_registry.h"

namespace {
constexpr Window_Def Windows[] = {
    {"DXARBEITSPLATZ", &DXARBEITSPLATZ_Show},
    {"DXCSV", &DXCSV_Show},
    {"DXMASTERMODUS", &DXMASTERMODUS_Show},
    {"DXINFO", &DXINFO_Show},
};
} // namespace

void Install_Shell_Windows() {
    Register_Windows(Windows);
}
