#include "maintenance/dxrestart.h"

#include "link/station_commands.h"
#include "maintenance/command_frame.h"
#include "platform/program_state.h"

namespace {
constexpr Station_Command_Def Command{
    {"DXRESTART",
     "KORVEL Reboot",
     {2, 2, 197, 80},
     Window_Style::Sizable,
     2100,
     "DXREBOOT",
     Harmless_Command},
    {{1000, "cmdCancel", Kind::Button, "Abbruch", {96, 12, 80, 24}},
     {1001, "cmdReboot", Kind::Button, "Reboot", {4, 12, 80, 24}}},
    &DX_Restart,
    nullptr,
    "KORVEL wurde neu gestartet!\r\n",
    "Der Neustart von KORVEL schlug fehl!\r\n",
    true,
    true,
    0};
} // namespace

const Route<DXRESTART> DXRESTART::Routes[] = {
    {"cmdReboot", Event::Clicked, &DXRESTART::DXRESTART_CMDREBOOT_BN_CLICKED},
    {"cmdCancel", Event::Clicked, &DXRESTART::DXRESTART_CMDCANCEL_BN_CLICKED},
    {Event::Close, &DXRESTART::DXRESTART_CMDCANCEL_BN_CLICKED},
};

DXRESTART::DXRESTART(QWidget* owner) : Station_Command_Frame(owner, Command) {
    Build_Frame(this, Routes);
    Set_Language_DXRESTART();
}

// The captions came with the controls.
void DXRESTART::Set_Language_DXRESTART() {
    Busy_Cursor_Flag = 0;
}

void DXRESTART::DXRESTART_CMDREBOOT_BN_CLICKED() {
    Run_Command();
}

void DXRESTART::DXRESTART_CMDCANCEL_BN_CLICKED() {
    Cancel_Or_Abort(this);
}

qint32 DXRESTART_Show(QWidget* owner, qint32 /*modal*/, qint32 /*user_value*/) {
    return Show_Form(std::make_unique<DXRESTART>(owner));
}
