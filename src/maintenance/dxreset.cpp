/*
 * Sets the logger back to its factory settings from a small window that is described almost wholly
 * as data. DXRESET_Command ties the window, its two buttons, the three messages and the link
 * function DX_Reset together, and the constructor hands it to Station_Command_Frame. A press on
 * cmdReset goes through Routes to the inherited Run_Command, while the cancel button and the
 * closing of the window share one handler.
 */
#include "maintenance/dxreset.h"

#include "link/station_commands.h"
#include "maintenance/command_frame.h"
#include "platform/program_state.h"

namespace {
constexpr Message_Def DXRESET_Messages[] = {
    {1,
     "Wollen Sie KORVEL wirklich auf die Werkseinstellungen zurücksetzen?\r\n"
     "Alle Daten im KORVEL Datenspeicher werden gelöscht!\r\n",
     Msg_Buttons::Yes_No, Msg_Icon::Question},
    {2, "KORVEL wurde auf die Werkseinstellungen zurückgesetzt!\r\n", Msg_Buttons::Ok,
     Msg_Icon::Information},
    {3, "KORVEL konnte nicht auf die Werkseinstellungen zurückgesetzt werden!\r\n", Msg_Buttons::Ok,
     Msg_Icon::Error, Msg_Kind::Failure},
};

// The message pointers are constant expressions only because DXRESET_Messages has static storage,
// so that table must stay at namespace scope and above this definition. With check_station false,
// a critical error on the logger does not keep it from being reset.
constexpr Station_Command_Def DXRESET_Command{
    .window = {.form = "DXRESET",
               .caption = "KORVEL Factory Reset",
               .place = {0, 0, 197, 85},
               .style = Window_Style::Sizable,
               .help_context = 2000,
               .background = Destructive_Command},
    .controls = {{1000, "cmdCancel", Kind::Button, "Abbruch", {96, 12, 80, 24}},
                 {1001, "cmdReset", Kind::Button, "Reset", {8, 12, 80, 24}}},
    .command = &DX_Reset,
    .question = &Message(DXRESET_Messages, 1),
    .success = &Message(DXRESET_Messages, 2),
    .failure = &Message(DXRESET_Messages, 3),
    .check_station = false,
    .hold_busy_cursor = false,
    .pause_before_success_ms = 0};
} // namespace

const Route<DXRESET> DXRESET::Routes[] = {
    {"cmdReset", Event::Clicked, &DXRESET::DXRESET_CMDRESET_BN_CLICKED},
    {"cmdCancel", Event::Close_Clicked, &DXRESET::DXRESET_CMDCANCEL_BN_CLICKED},
    {Event::Close, &DXRESET::DXRESET_CMDCANCEL_BN_CLICKED},
};

DXRESET::DXRESET(QWidget* owner) : Station_Command_Frame(owner, DXRESET_Command) {
    Build_Frame(this, Routes);
    Set_Language_DXRESET();
}

// The captions came with the controls.
void DXRESET::Set_Language_DXRESET() {
    Busy_Cursor_Flag = 0;
}

void DXRESET::DXRESET_CMDRESET_BN_CLICKED() {
    Run_Command();
}

void DXRESET::DXRESET_CMDCANCEL_BN_CLICKED() {
    Cancel_Or_Abort(this);
}

qint32 DXRESET_Show(QWidget* owner, qint32 /*modal*/, qint32 /*user_value*/) {
    return Show_Form(std::make_unique<DXRESET>(owner));
}
