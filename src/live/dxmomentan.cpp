/*
 * Shows instant values and wind data polled from a logger over the station link. Normally a timer
 * that fires once starts the poll, and the window closes when the poll ends; in super-user mode
 * nothing runs until Start is pressed, on the port chosen in the combo box. Both ways go through
 * Run_Poll, which holds a Link_Guard around Do_Get_Station. Stop and Close reach a running poll
 * only through Abort_Flag. The chosen port is written into Current_Station, which is saved when
 * the window is built and put back when it is done.
 */
#include "live/dxmomentan.h"

#include "forms/combo_items.h"
#include "forms/control_text.h"
#include "forms/link_guard.h"
#include "forms/page_host.h"
#include "forms/tab_strip.h"
#include "link/station_checks.h"
#include "link/station_jobs.h"
#include "live/live_slots.h"
#include "live/pages/tmmomentan.h"
#include "live/pages/tmwinddaten.h"
#include "platform/language_file.h"
#include "platform/program_state.h"
#include "shell/port_choice.h"
#include "shell/port_list.h"

#include <QComboBox>
#include <QPushButton>

// Index of the page on show, in the order of pages_: 0 the instant values, 1 the wind data.
qint32 Momentan_Tab = 0;
QPointer<DXMOMENTAN> DXMOMENTAN_Window;

namespace {

constexpr int DXMOMENTAN_Timer_Start = 1012;
constexpr int Timer_Port_Check = 1013;
constexpr int Port_Choice_Refresh_Ms = 2000;

constexpr Form_Def DXMOMENTAN_Form{.form = "DXMOMENTAN",
                                   .caption = "Momentanwerte",
                                   .place = {0, 0, 946, 683},
                                   .style = Window_Style::Close_Box | Window_Style::Sizable |
                                            Window_Style::Minimize_Box,
                                   .help_context = 4000,
                                   .icon = "IMAGE_KONSTRUKTION"};

// clang-format off
constexpr Control_Def DXMOMENTAN_Controls[] = {
    {1000, "cmdStart", Kind::Button, "Start", {632, 614, 57, 24}, {.style = Style::Hidden | Style::No_Key}},
    {1001, "cmdStop", Kind::Button, "Stop", {692, 614, 58, 24}, {.style = Style::Hidden | Style::No_Key}},
    {1002, "tabMomentan", Kind::Tab, "", {8, 4, 920, 600}},
    {1003, "cbComPort", Kind::Combo, "", {345, 614, 279, 21}, {.style = Style::Hidden}},
    {1004, "lblComPort", Kind::Label, "Com-Port:", {288, 617, 51, 21}, {.style = Style::Hidden | Style::No_Key}},
    {1007, "lblDateTime", Kind::Label, "", {104, 616, 160, 20}, {.style = Style::Centre, .look = Black_On_Pale_Yellow}},
    {1008, "lblLED", Kind::Label, "", {272, 620, 10, 10}, {.style = Style::Centre}},
    {1009, "Label14", Kind::Label, "Datum / Zeit :", {8, 616, 88, 20}},
    {1010, "cmdClose", Kind::Button, "Schließen", {828, 616, 96, 24}},
};
// clang-format on

} // namespace

const Route<DXMOMENTAN> DXMOMENTAN::Routes[] = {
    {"cmdStart", Event::Clicked, &DXMOMENTAN::DXMOMENTAN_CMDSTART_BN_CLICKED},
    {"cmdStop", Event::Clicked, &DXMOMENTAN::DXMOMENTAN_CMDSTOP_BN_CLICKED},
    {"tabMomentan", Event::Sel_Change, &DXMOMENTAN::DXMOMENTAN_TAB_TCN_SELCHANGE},
    {"cbComPort", Event::Sel_Change, &DXMOMENTAN::DXMOMENTAN_CBCOMPORT_CBN_SELCHANGE},
    {"cmdClose", Event::Close_Clicked, &DXMOMENTAN::DXMOMENTAN_CMDCLOSE_BN_CLICKED},
    {Event::Close, &DXMOMENTAN::DXMOMENTAN_CMDCLOSE_BN_CLICKED},
    {DXMOMENTAN_Timer_Start, &DXMOMENTAN::DXMOMENTAN_TIMER1_WM_TIMER},
    {Timer_Port_Check, &DXMOMENTAN::Port_Check},
};

DXMOMENTAN::DXMOMENTAN(QWidget* owner) : Form(owner, DXMOMENTAN_Form) {
    DXMOMENTAN_Window = this;
    Build(this, DXMOMENTAN_Controls, Routes);
    // The order here, that of the titles below and the tab index must agree, since the selected
    // tab's index picks the page.
    pages_ = {TMMOMENTAN_Show(this, 0, 0), TMWINDDATEN_Show(this, 0, 0)};
    Open_Pages(*Control<Tab_Strip>("tabMomentan"), pages_,
               {QStringLiteral("Momentanwerte"), QStringLiteral("Winddaten")});
    DXMOMENTAN_WM_CREATE();
    Set_Timer(DXMOMENTAN_Timer_Start, 500);
    // Unlike the start timer this one is not killed after firing, so the port choice is looked at
    // again every 2 seconds.
    Set_Timer(Timer_Port_Check, Port_Choice_Refresh_Ms);
}

void DXMOMENTAN::DXMOMENTAN_WM_CREATE() {
    Abort_Flag = 0;
    // Opened from the menu, which a job's modal window keeps out of reach: no job holds the link.
    Link_Busy = 0;
    // Has to precede Fill_Port_Combo, which takes its names and the selected row from this list.
    Build_Port_List();
    auto* combo = Control<QComboBox>("cbComPort");
    if (SuperUser_Mode != 0) {
        Fill_Port_Combo();
        for (const char* name : {"cbComPort", "cmdStart", "cmdStop", "lblComPort"}) {
            Control(QString::fromLatin1(name))->setEnabled(true);
            Control(QString::fromLatin1(name))->show();
        }
    } else {
        combo->hide();
    }
    if (!Is_German()) {
        auto* tabs = Control<Tab_Strip>("tabMomentan");
        tabs->setTabText(0, Read_Caption(Section(), QStringLiteral("Tab_0")));
        tabs->setTabText(1, Read_Caption(Section(), QStringLiteral("Tab_1")));
    }
    // Saved while the window is being built, before a Start can write another port into
    // Current_Station.
    Current_Station_Copy = Current_Station;
    Momentan_Tab = 0;
}

void DXMOMENTAN::Fill_Port_Combo() {
    auto* combo = Control<QComboBox>("cbComPort");
    Set_Combo_Items(combo, Port_List_Names());
    // Preselects the station's own port, so that Start without a choice keeps it.
    combo->setCurrentIndex(Port_List_Row(Current_Station.PC_Port));
}

QList<QWidget*> DXMOMENTAN::Poll_Inputs() {
    // What would start a second poll on the held link: Start, and the port it starts on.
    return {Control("cmdStart"), Control("cbComPort")};
}

void DXMOMENTAN::Run_Poll() {
    // The guard lives until the function returns, so the inputs stay locked for the whole poll and
    // the link is free again before a caller goes on.
    const Link_Guard guard(this, Poll_Inputs(), Busy_Cursor::None);
    // The mode selects the work procedure that was registered for instant values.
    Do_Get_Station(this, Mode_MomentanWert);
}

void DXMOMENTAN::DXMOMENTAN_TIMER1_WM_TIMER() {
    // Killed before the poll starts; firing again while the poll dispatches messages, it would
    // start a second one.
    Kill_Timer(DXMOMENTAN_Timer_Start);
    if (SuperUser_Mode != 0)
        return;
    Run_Poll();
    // Also completes a Close pressed during the poll, which could only set Abort_Flag. By now the
    // guard is gone and the link released.
    Close_Form(this, 0);
}

void DXMOMENTAN::DXMOMENTAN_CMDSTART_BN_CLICKED() {
    // An earlier Stop disabled the button, and without this the new poll could not be stopped by
    // it.
    Control("cmdStop")->setEnabled(true);
    // With nothing chosen the station's own port stays.
    const int index = Control<QComboBox>("cbComPort")->currentIndex();
    // The combo's row is used directly as the index into Port_List, so the items must stay in the
    // list's order. The upper bound keeps a row past the list's end from being read.
    if (index >= 0 && index <= Port_List_Last)
        Current_Station.PC_Port = Port_List[index].Number;
    Run_Poll();
}

void DXMOMENTAN::DXMOMENTAN_CMDSTOP_BN_CLICKED() {
    // Start comes back when the poll lets go of the link.
    Control("cmdStop")->setEnabled(false);
    // Only asks: the poll ends at its next test of the flag, not within this handler.
    Abort_Flag = 1;
}

void DXMOMENTAN::DXMOMENTAN_CMDCLOSE_BN_CLICKED() {
    Abort_Flag = 1;
    // While a poll holds the link the window has to stay, because Run_Poll is still working on it
    // further up the call stack; then only the flag is set.
    if (Link_Busy == 0)
        Close_Form(this, 0);
}

// A selection needs no action of its own, as Start reads the combo when it is pressed.
void DXMOMENTAN::DXMOMENTAN_CBCOMPORT_CBN_SELCHANGE() {}

void DXMOMENTAN::DXMOMENTAN_TAB_TCN_SELCHANGE() {
    const int selected = Control<Tab_Strip>("tabMomentan")->currentIndex();
    Show_Selected_Page(pages_, selected);
    Control("tabMomentan")->setFocus();
    // Kept in a global so that code without access to the window can tell which page is on show.
    Momentan_Tab = selected;
}

void DXMOMENTAN::Port_Check() {
    // A port that went gives way to the station's port.
    Refresh_Port_Choice(Control<QComboBox>("cbComPort"), Current_Station.PC_Port);
}

qint32 DXMOMENTAN_Show(QWidget* parent, qint32 /*modal*/, qint32 /*user_value*/) {
    // The constructor called here takes the copy that is put back below, so the restore is valid
    // only after this line.
    const qint32 result = Show_Form(std::make_unique<DXMOMENTAN>(parent));
    // Every way out puts back the station as the window found it, so that a port tried in
    // super-user mode never reaches a later link.
    Current_Station = Current_Station_Copy;
    return result;
}
