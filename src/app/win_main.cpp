/*
 * Stores the command line before the calls that follow, then returns 0.
 */
#include "app/win_main.h"

#include "shell/app_info.h"
#include "shell/dxstart.h"
#include "shell/start_modes.h"

qint32 WinMain(const QString& command_line) {
    Command_Line = command_line;
    Init_App_Info();
    DXSTART_Show(nullptr, 1, 0);
    return 0;
}
