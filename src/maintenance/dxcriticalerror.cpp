/*
 * Asks the logger one question by itself shortly after opening and shows the answer as a coloured
 * line. The constructor clears the shared flags and starts a timer; its first tick stops the
 * timer, opens the link with the current station and modem, and writes the result. The cancel
 * button and the system close share one handler, which depends on whether the query holds the link
 * at that moment.
 */
#include "maintenance/dxcriticalerror.h"

#include "forms/control_text.h"
#include "forms/link_guard.h"
#include "link/link_record.h"
#include "link/value_replies.h"
#include "link/value_requests.h"
#include "maintenance/command_frame.h"
#include "platform/program_state.h"
#include "platform/value_format.h"
#include "records/modem_record.h"
#include "records/station_record.h"

namespace {
constexpr int Query_Timer = 1003;
constexpr int Query_Delay_MSec = 500;

constexpr Form_Def DXCRITICALERROR_Form{.form = "DXCRITICALERROR",
                                        .caption = "Abfrage kritischer Fehler",
                                        .place = {0, 0, 505, 103},
                                        .style = Window_Style::Sizable,
                                        .help_context = 2300,
                                        .background = System_Button_Face};

constexpr Control_Look Error_Line{.font = "Tahoma,-11,0,0,0,400,0,0,0,0,3,2,1,34",
                                  .text_colour = System_Window_Text,
                                  .back_colour = System_Button_Face};
constexpr Control_Look Cancel_Button{.font = "Tahoma,-11,0,0,0,400,0,0,0,1,0,0,0,0"};

// clang-format off
constexpr Control_Def DXCRITICALERROR_Controls[] = {
    {1000, "lblCritical_Error", Kind::Label, "", {8, 8, 476, 20}, {.style = Style::Centre | Style::No_Key, .look = Error_Line}},
    {1001, "cmdCancel", Kind::Button, "Abbruch", {400, 36, 80, 24}, {.look = Cancel_Button}},
};
// clang-format on

constexpr Colour Yellow = RGB(255, 255, 0);
constexpr Colour Dark_Red = RGB(128, 0, 0);
} // namespace

const Route<DXCRITICALERROR> DXCRITICALERROR::Routes[] = {
    {Query_Timer, &DXCRITICALERROR::DXCRITICALERROR_TIMER1_WM_TIMER},
    {"cmdCancel", Event::Close_Clicked, &DXCRITICALERROR::DXCRITICALERROR_CMDCANCEL_BN_CLICKED},
    {Event::Close, &DXCRITICALERROR::DXCRITICALERROR_CMDCANCEL_BN_CLICKED},
};

DXCRITICALERROR::DXCRITICALERROR(QWidget* owner) : Form(owner, DXCRITICALERROR_Form) {
    Build(this, DXCRITICALERROR_Controls, Routes);
    Control("cmdCancel")->setFocus();
    Set_Language_DXCRITICALERROR();
    // Later, so that the dialog is seen while the logger is asked.
    Set_Timer(Query_Timer, Query_Delay_MSec);
}

// The captions came with the controls.
void DXCRITICALERROR::Set_Language_DXCRITICALERROR() {
    Busy_Cursor_Flag = 0;
    // Cancel_Or_Abort raises this flag during a job. Cleared here, a stop meant for an earlier job
    // does not carry over to this query.
    Abort_Flag = 0;
}

void DXCRITICALERROR::DXCRITICALERROR_TIMER1_WM_TIMER() {
    // Timers repeat until they are killed. Left running, this one would be due again after another
    // 500 ms and ask the logger a second time.
    Kill_Timer(Query_Timer);
    // Nothing here starts a second query; the wait cursor goes with the pointer.
    KVKommunikationsStruktur link{};
    InitKVKommunikationsStruktur(link, Current_Station, Current_Modem);
    // The empty list disables no control, so Cancel stays usable during the query. The guard is a
    // local, so the hold on the link ends on both ways out, also after a failed Open.
    Link_Guard job(this, {}, Busy_Cursor::Shown);
    if (!job.Open(link, this))
        return;
    // Just one code counts as good. Every other value takes the yellow on dark red colours, and
    // Critical_Error_Text supplies the wording in both cases.
    const qint32 code = DX_Get_Critical_Error(link);
    QWidget* line = Control("lblCritical_Error");
    if (code == No_Critical_Error)
        Set_Control_Colours(line, Black, Light_Green);
    else
        Set_Control_Colours(line, Yellow, Dark_Red);
    Set_Control_Text(line, Critical_Error_Text(code));
}

void DXCRITICALERROR::DXCRITICALERROR_CMDCANCEL_BN_CLICKED() {
    // During the query this only raises Abort_Flag and the form stays. With the link free, as in
    // the half second before the query or after the answer, it closes the form.
    Cancel_Or_Abort(this);
}

qint32 DXCRITICALERROR_Show(QWidget* owner, qint32 /*modal*/, qint32 /*user_value*/) {
    return Show_Form(std::make_unique<DXCRITICALERROR>(owner));
}
