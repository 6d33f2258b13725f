/*
 * Describes the memory-clearing dialog as one constant table of window, buttons, command and
 * messages, and leaves the job itself to the Station_Command_Frame base. The clear button starts
 * the base's Run_Command, while the cancel button and the system close share one handler that asks
 * a running job to stop or else closes the form.
 */
#include "maintenance/dxclearcf.h"

#include "link/station_commands.h"
#include "maintenance/command_frame.h"
#include "platform/program_state.h"

namespace {
constexpr Message_Def DXCLEARCF_Messages[] = {
    {1,
     "Der Speicher wird neu initialisiert.\r\n"
     "Alle Daten im Speicher werden gelöscht.\r\n"
     "Wollen Sie den KORVEL Speicher wirklich löschen?\r\n",
     Msg_Buttons::Yes_No, Msg_Icon::Question},
    {2, "Der KORVEL Speicher wurde gelöscht!\r\n", Msg_Buttons::Ok, Msg_Icon::Information},
    {3, "Der KORVEL Speicher konnte nicht gelöscht werden!\r\n", Msg_Buttons::Ok, Msg_Icon::Error,
     Msg_Kind::Failure},
};

// A constexpr object can hold only addresses of objects with static storage, so the message table
// has to stay at namespace scope and above this definition.
constexpr Station_Command_Def DXCLEARCF_Command{
    .window = {.form = "DXCLEARCF",
               .caption = "KORVEL Clear Memeory",
               .place = {2, 2, 206, 85},
               .style = Window_Style::Sizable,
               .help_context = 2200,
               .background = Destructive_Command},
    .controls = {{1000, "cmdCancel", Kind::Button, "Abbruch", {100, 12, 80, 24}},
                 {1001, "cmdClear_CF", Kind::Button, "Clear Memory", {8, 12, 80, 24}}},
    .command = &DX_Clear_CF,
    .question = &Message(DXCLEARCF_Messages, 1),
    .success = &Message(DXCLEARCF_Messages, 2),
    .failure = &Message(DXCLEARCF_Messages, 3),
    .check_station = true,
    .hold_busy_cursor = true,
    .pause_before_success_ms = 0};
} // namespace

const Route<DXCLEARCF> DXCLEARCF::Routes[] = {
    {"cmdClear_CF", Event::Clicked, &DXCLEARCF::DXCLEARCF_CMDCLEAR_CF_BN_CLICKED},
    {"cmdCancel", Event::Close_Clicked, &DXCLEARCF::DXCLEARCF_CMDCANCEL_BN_CLICKED},
    {Event::Close, &DXCLEARCF::DXCLEARCF_CMDCANCEL_BN_CLICKED},
};

// The base takes the definition first, since Build_Frame needs it. The routes are typed for this
// class, so they are handed over here.
DXCLEARCF::DXCLEARCF(QWidget* owner) : Station_Command_Frame(owner, DXCLEARCF_Command) {
    Build_Frame(this, Routes);
    Set_Language_DXCLEARCF();
}

// The captions came with the controls.
void DXCLEARCF::Set_Language_DXCLEARCF() {
    // The flag is shared program state: a value left by an earlier dialog would otherwise carry
    // over.
    Busy_Cursor_Flag = 0;
}

void DXCLEARCF::DXCLEARCF_CMDCLEAR_CF_BN_CLICKED() {
    Run_Command();
}

void DXCLEARCF::DXCLEARCF_CMDCANCEL_BN_CLICKED() {
    Cancel_Or_Abort(this);
}

qint32 DXCLEARCF_Show(QWidget* owner, qint32 /*modal*/, qint32 /*user_value*/) {
    return Show_Form(std::make_unique<DXCLEARCF>(owner));
}
