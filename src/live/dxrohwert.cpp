/*
 * Polls a station for raw values and shows them on the instant-values page, with a debug line for
 * each. The window's start timer calls Do_Get_Station, which leads to Do_RohWert and its Raw_Loop.
 * The loop runs on the window's own thread and pumps messages between its steps, so the window can
 * be closed while it runs. Closing then only raises Abort_Flag; the loop ends on it, and the job
 * closes the window.
 */
#include "live/dxrohwert.h"

#include "forms/link_guard.h"
#include "forms/page_host.h"
#include "forms/tab_strip.h"
#include "link/station_checks.h"
#include "link/station_jobs.h"
#include "link/value_requests.h"
#include "live/live_pacing.h"
#include "live/live_slots.h"
#include "live/pages/tmmomentan.h"
#include "platform/debug_output.h"
#include "platform/language_file.h"
#include "platform/program_state.h"
#include "platform/services.h"
#include "platform/str.h"
#include "platform/value_format.h"

#include <array>
#include <cstring>

QPointer<DXROHWERT> DXROHWERT_Window;

namespace {

constexpr int DXROHWERT_Timer_Start = 1008;
// Being 0 or more, this overrides the decimals of the slots in Show_Record; the slots are built
// without sensors and would all give 0.
constexpr qint32 Raw_Decimals = 4;

constexpr Form_Def DXROHWERT_Form{.form = "DXROHWERT",
                                  .caption = "Rohwerte",
                                  .place = {0, 0, 945, 683},
                                  .style = Window_Style::Close_Box | Window_Style::Sizable |
                                           Window_Style::Minimize_Box,
                                  .help_context = 4020,
                                  .icon = "IMAGE_KONSTRUKTION"};

// clang-format off
constexpr Control_Def DXROHWERT_Controls[] = {
    {1000, "tabRohwert", Kind::Tab, "", {7, 8, 920, 600}},
    {1003, "lblDateTime", Kind::Label, "", {102, 615, 160, 20}, {.style = Style::Centre, .look = Black_On_Pale_Yellow}},
    {1004, "lblLED", Kind::Label, "", {272, 620, 10, 10}, {.style = Style::Centre, .look = Window_Text_On_Face}},
    {1005, "Label14", Kind::Label, "Datum / Zeit :", {8, 616, 88, 20}, {.look = Window_Text_On_Face}},
    {1006, "cmdClose", Kind::Button, "Schließen", {828, 614, 96, 24}},
};
// clang-format on

QString Raw_Line(qint32 channel, double value) {
    // Six decimals here against four on the page: 1.5 is written as 1.500000.
    return QStringLiteral("Kanal   Wert  :") + Str(channel) + QStringLiteral("   |   ") +
           QString::number(value, 'f', 6);
}

void Raw_Loop(KVKommunikationsStruktur& link, const QPointer<DXROHWERT>& window) {
    const Live_Slots slot_table = Build_Live_Slots(Current_Station, false);
    // The slots have no units without sensors, so the unit texts are left alone.
    Prepare_Page(slot_table, false);
    const QPointer<QWidget> date = window ? window->Control("lblDateTime") : nullptr;
    const QPointer<QWidget> lamp = window ? window->Control("lblLED") : nullptr;
    // Zeros stand for the plain colours that Prepare_Page has set, so the first flagged value
    // recolours its field.
    Status_Flags last{};
    Poll_Pace pace(Poll_Interval);
    qint32 phase = 1;
    MomentanwertRecord record{};
    while (Form_Exists(window)) {
        if (!pace.Due()) {
            Poll_Wait_Step();
        } else {
            // Set before the request and whatever its outcome, so a station that does not answer
            // is asked again after a full interval, not at once.
            pace.Start();
            if (DX_Get_Rohwert(link, record) == 1) {
                Toggle_Lamp(lamp, phase);
                Pump_Messages();
                // The pump may have let the user close the window, and the page's fields with it,
                // so this is asked again before anything is written to them.
                if (!Form_Exists(window))
                    break;
                for (std::size_t i = 0; i < slot_table.size(); ++i) {
                    double value = 0;
                    // Value i lies i * 8 bytes into the values, so slot 2 starts at byte 16. The
                    // copy by bytes makes no demand on the record's alignment.
                    std::memcpy(&value,
                                reinterpret_cast<const char*>(&record.Wert) + i * sizeof value,
                                sizeof value);
                    Debug_Output(Raw_Line(slot_table[i].channel, value));
                }
                Show_Record(slot_table, record, last, Raw_Decimals);
                Show_Record_Time(date, record.Zeit);
            }
        }
        // Asked in waiting turns too, so a stop takes effect after one wait step instead of at the
        // next poll.
        if (Stop_Requested())
            break;
    }
}

} // namespace

const Route<DXROHWERT> DXROHWERT::Routes[] = {
    {"cmdClose", Event::Close_Clicked, &DXROHWERT::DXROHWERT_CMDCLOSE_BN_CLICKED},
    {Event::Close, &DXROHWERT::DXROHWERT_CMDCLOSE_BN_CLICKED},
    {DXROHWERT_Timer_Start, &DXROHWERT::DXROHWERT_TIMER1_WM_TIMER},
};

// DXROHWERT_Window is set first, since the job finds the window through it. The timer lets the
// constructor return before the polling starts.
DXROHWERT::DXROHWERT(QWidget* owner) : Form(owner, DXROHWERT_Form) {
    DXROHWERT_Window = this;
    Build(this, DXROHWERT_Controls, Routes);
    const std::array<QPointer<QWidget>, 1> pages = {TMMOMENTAN_Show(this, 0, 0)};
    Open_Pages(*Control<Tab_Strip>("tabRohwert"), pages, {QStringLiteral("Rohwerte")});
    DXROHWERT_WM_CREATE();
    Set_Timer(DXROHWERT_Timer_Start, 500);
}

void DXROHWERT::DXROHWERT_WM_CREATE() {
    Abort_Flag = 0;
    // Opened from the menu, which a job's modal window keeps out of reach: no job holds the link.
    Link_Busy = 0;
    if (!Is_German())
        Control<Tab_Strip>("tabRohwert")->setTabText(0, Read_Caption(Section(), "TAB"));
}

void DXROHWERT::DXROHWERT_TIMER1_WM_TIMER() {
    // The polling runs inside this handler, so the timer is stopped before it, lest a further tick
    // start a second run.
    Kill_Timer(DXROHWERT_Timer_Start);
    {
        const Link_Guard guard(this, {}, Busy_Cursor::None);
        Do_Get_Station(this, Mode_RohWert);
    }
    Close_Form(this, 0);
}

void DXROHWERT::DXROHWERT_CMDCLOSE_BN_CLICKED() {
    Abort_Flag = 1;
    // With the link busy the loop may still be using the window, so only the flag is raised and
    // Do_RohWert closes it.
    if (Link_Busy == 0)
        Close_Form(this, 0);
}

qint32 DXROHWERT_Show(QWidget* parent, qint32 /*modal*/, qint32 /*user_value*/) {
    return Show_Form(std::make_unique<DXROHWERT>(parent));
}

void Do_RohWert(KVKommunikationsStruktur& link) {
    // A guarded copy: it turns null if the window is destroyed during the loop, and the close
    // below is then left out.
    const QPointer<DXROHWERT> window = DXROHWERT_Window;
    Run_With_Fault_Line(QStringLiteral("Do_RohWert"), [&] { Raw_Loop(link, window); });
    if (window)
        Close_Form(window, 0);
}
