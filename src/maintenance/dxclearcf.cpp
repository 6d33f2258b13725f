#include "maintenance/dxclearcf.h"

#include "link/station_commands.h"
#include "maintenance/command_frame.h"
#include "platform/program_state.h"

namespace {
constexpr Station_Command_Def Command{
    {"DXCLEARCF",
     "KORVEL Clear Memeory",
     {2, 2, 206, 85},
     Window_Style::Sizable,
     2200,
     nullptr,
     Destructive_Command},
    {{1000, "cmdCancel", Kind::Button, "Abbruch", {100, 12, 80, 24}},
     {1001, "cmdClear_CF", Kind::Button, "Clear Memory", {8, 12, 80, 24}}},
    &DX_Clear_CF,
    "Der Speicher wird neu initialisiert.\r\n"
    "Alle Daten im Speicher werden gelöscht.\r\n"
    "Wollen Sie den KORVEL Speicher wirklich löschen?\r\n",
    "Der KORVEL Speicher wurde gelöscht!\r\n",
    "Der KORVEL Speicher konnte nicht gelöscht werden!\r\n",
    true,
    true,
    0};
} // namespace

const Route<DXCLEARCF> DXCLEARCF::Routes[] = {
    {"cmdClear_CF", Event::Clicked, &DXCLEARCF::DXCLEARCF_CMDCLEAR_CF_BN_CLICKED},
    {"cmdCancel", Event::Clicked, &DXCLEARCF::DXCLEARCF_CMDCANCEL_BN_CLICKED},
    {Event::Close, &DXCLEARCF::DXCLEARCF_CMDCANCEL_BN_CLICKED},
};

DXCLEARCF::DXCLEARCF(QWidget* owner) : Station_Command_Frame(owner, Command) {
    Build_Frame(this, Routes);
    Set_Language_DXCLEARCF();
}

// The captions came with the controls.
void DXCLEARCF::Set_Language_DXCLEARCF() {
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
