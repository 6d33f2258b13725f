/*
 * Reboots the logger through the shared command window, with DXRESTART_Command as its description.
 * The constructor passes that definition to Station_Command_Frame and then binds the buttons
 * through Routes, where cmdReboot leads to the inherited Run_Command and cancelling or closing
 * leads to Cancel_Or_Abort.
 */
#include "maintenance/dxrestart.h"

#include "link/station_commands.h"
#include "maintenance/command_frame.h"
#include "platform/program_state.h"

namespace {
constexpr Message_Def DXRESTART_Messages[] = {
    {1, "KORVEL wurde neu gestartet!\r\n", Msg_Buttons::Ok, Msg_Icon::Information},
    {2, "Der Neustart von KORVEL schlug fehl!\r\n", Msg_Buttons::Ok, Msg_Icon::Error,
     Msg_Kind::Failure},
};

// A null question means that the first press acts without asking, so the message table holds just
// the outcomes: 1 for success, 2 for failure. The section name differs from the form name, so
// renaming one does not carry over to the other.
constexpr Station_Command_Def DXRESTART_Command{
    .window = {.form = "DXRESTART",
               .caption = "KORVEL Reboot",
               .place = {2, 2, 197, 80},
               .style = Window_Style::Sizable,
               .help_context = 2100,
               .section = "DXREBOOT",
               .background = Harmless_Command},
    .controls = {{1000, "cmdCancel", Kind::Button, "Abbruch", {96, 12, 80, 24}},
                 {1001, "cmdReboot", Kind::Button, "Reboot", {4, 12, 80, 24}}},
    .command = &DX_Restart,
    .question = nullptr,
    .success = &Message(DXRESTART_Messages, 1),
    .failure = &Message(DXRESTART_Messages, 2),
    .check_station = true,
    .hold_busy_cursor = true,
    .pause_before_success_ms = 0};
} // namespace

const Route<DXRESTART> DXRESTART::Routes[] = {
    {"cmdReboot", Event::Clicked, &DXRESTART::DXRESTART_CMDREBOOT_BN_CLICKED},
    {"cmdCancel", Event::Close_Clicked, &DXRESTART::DXRESTART_CMDCANCEL_BN_CLICKED},
    {Event::Close, &DXRESTART::DXRESTART_CMDCANCEL_BN_CLICKED},
};

DXRESTART::DXRESTART(QWidget* owner) : Station_Command_Frame(owner, DXRESTART_Command) {
    // Routes holds pointers to members of this class, so the frame is built here, where the object
    // already is a DXRESTART.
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
