/*
 * Stops the logger's firmware after a question that warns of the consequences. Everything
 * particular to this command is in DXTERMINATE_Command: the function DX_Terminate_KV, the texts,
 * the buttons and the pause before success is told. The constructor gives it to
 * Station_Command_Frame and binds the buttons, and a confirmed press runs the command through the
 * inherited Run_Command.
 */
#include "maintenance/dxterminate.h"

#include "link/station_commands.h"
#include "maintenance/command_frame.h"
#include "platform/program_state.h"

namespace {
constexpr Message_Def DXTERMINATE_Messages[] = {
    {1,
     "Wollen Sie die Ausführung der KORVEL Firmware wirklich abbrechen?\r\n"
     "KORVEL kann dann nur noch von der Konsole aus betrieben werden!\r\n"
     "Ausschalten und wieder Einschalten setzen KORVEL wieder in den normalen Betriebsmodus.\r\n",
     Msg_Buttons::Yes_No, Msg_Icon::Question},
    {2, "Die Ausführung der KORVEL Firmware wurde beendet!\r\n", Msg_Buttons::Ok,
     Msg_Icon::Information},
    {3, "Die Ausführung der KORVEL Firmware konnte nicht beendet werden!\r\n", Msg_Buttons::Ok,
     Msg_Icon::Error, Msg_Kind::Failure},
};

// The button that reads Terminate is named cmdReset, and Routes finds it by that name, so both
// places must change together. No station check comes first, so a critical error on the logger
// does not hold the command back.
constexpr Station_Command_Def DXTERMINATE_Command{
    .window = {.form = "DXTERMINATE",
               .caption = "KORVEL Terminate Firmware",
               .place = {0, 0, 218, 85},
               .style = Window_Style::Sizable,
               .background = Destructive_Command},
    .controls = {{1000, "cmdCancel", Kind::Button, "Abbruch", {116, 12, 80, 24}},
                 {1001, "cmdReset", Kind::Button, "Terminate", {8, 12, 80, 24}}},
    .command = &DX_Terminate_KV,
    .question = &Message(DXTERMINATE_Messages, 1),
    .success = &Message(DXTERMINATE_Messages, 2),
    .failure = &Message(DXTERMINATE_Messages, 3),
    .check_station = false,
    .hold_busy_cursor = false,
    // The logger needs the time before it takes anything again.
    .pause_before_success_ms = 1500};
} // namespace

const Route<DXTERMINATE> DXTERMINATE::Routes[] = {
    {"cmdReset", Event::Clicked, &DXTERMINATE::DXTERMINATE_CMDRESET_BN_CLICKED},
    {"cmdCancel", Event::Close_Clicked, &DXTERMINATE::DXTERMINATE_CMDCANCEL_BN_CLICKED},
    {Event::Close, &DXTERMINATE::DXTERMINATE_CMDCANCEL_BN_CLICKED},
};

DXTERMINATE::DXTERMINATE(QWidget* owner) : Station_Command_Frame(owner, DXTERMINATE_Command) {
    Build_Frame(this, Routes);
    Set_Language_DXTERMINATE();
}

// The captions came with the controls.
void DXTERMINATE::Set_Language_DXTERMINATE() {
    // No text is set here; the method only clears the program's busy flag, so the window does not
    // start with one left over from earlier work.
    Busy_Cursor_Flag = 0;
}

void DXTERMINATE::DXTERMINATE_CMDRESET_BN_CLICKED() {
    Run_Command();
}

void DXTERMINATE::DXTERMINATE_CMDCANCEL_BN_CLICKED() {
    Cancel_Or_Abort(this);
}

qint32 DXTERMINATE_Show(QWidget* owner, qint32 /*modal*/, qint32 /*user_value*/) {
    return Show_Form(std::make_unique<DXTERMINATE>(owner));
}
