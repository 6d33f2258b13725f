/*
 * Fetches the newest mean value record from the logger of the current station and shows it as text
 * in a read-only box. The constructor builds the window and arms a timer; the timer handler takes
 * the link guard and calls Do_Get_Station, whose work procedure is the free Do_LastMittelWert at
 * the end. That one finds the window through DXGETLASTMW_Window and passes the open link to the
 * member of the same name. Link_Busy decides what Close does: it raises Abort_Flag during a job
 * and closes the window otherwise.
 */
#include "datafiles/dxgetlastmw.h"

#include "datafiles/last_mean_text.h"
#include "forms/control_text.h"
#include "forms/link_guard.h"
#include "link/clock_commands.h"
#include "link/station_checks.h"
#include "link/station_jobs.h"
#include "link/stop_request.h"
#include "link/value_records.h"
#include "link/value_requests.h"
#include "platform/language_texts.h"
#include "platform/program_state.h"
#include "records/station_record.h"
#include "tables/output_vocabulary.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextDocument>
#include <algorithm>
#include <array>
#include <cstring>

namespace {
constexpr Form_Def DXGETLASTMW_Form{.form = "DXGETLASTMW",
                                    .caption = "Letzter Mittelwert",
                                    .place = {0, 0, 508, 654},
                                    .style = Window_Style::Close_Box | Window_Style::Sizable |
                                             Window_Style::Minimize_Box,
                                    .help_context = 4400,
                                    .background = System_Button_Face,
                                    .icon = "IMAGE_KONSTRUKTION"};

constexpr Control_Look Listing{
    .font = "Segoe UI,9,0", .text_colour = System_Window_Text, .back_colour = System_Window};

// clang-format off
constexpr Control_Def DXGETLASTMW_Controls[] = {
    {1000, "txtMittelwert", Kind::Multi_Edit, "", {4, 4, 484, 573}, {.style = Style::Read_Only | Style::No_Tab_Stop | Style::Horizontal_Only | Style::No_Key, .look = Listing}},
    {1001, "cmdClose", Kind::Button, "Schließen", {408, 584, 80, 24}},
};
// clang-format on

// German in every language.
constexpr Message_Def DXGETLASTMW_Messages[] = {
    {1, "Der Abruf des letzten Mittelwertes schlug fehl!\r\n", Msg_Buttons::Ok, Msg_Icon::Error,
     Msg_Kind::Failure},
};

constexpr int Fetch_Timer = 1003;
constexpr int Fetch_Delay_Ms = 500;

// Turns null by itself when the window is destroyed, so a later call of the free Do_LastMittelWert
// does nothing instead of reaching a dead window.
QPointer<DXGETLASTMW> DXGETLASTMW_Window;

} // namespace

const Route<DXGETLASTMW> DXGETLASTMW::Routes[] = {
    {"cmdClose", Event::Close_Clicked, &DXGETLASTMW::DXGETLASTMW_CMDCLOSE_BN_CLICKED},
    {Fetch_Timer, &DXGETLASTMW::DXGETLASTMW_TIMER1_WM_TIMER},
    {Event::Close, &DXGETLASTMW::DXGETLASTMW_CMDCLOSE_BN_CLICKED},
};

DXGETLASTMW::DXGETLASTMW(QWidget* owner) : Form(owner, DXGETLASTMW_Form) {
    Build(this, DXGETLASTMW_Controls, Routes);
    DXGETLASTMW_Window = this;
    Control<QPlainTextEdit>("txtMittelwert")->document()->setDocumentMargin(0);
    Set_Language_DXGETLASTMW();
    Control("cmdClose")->setFocus();
    // The constructor runs before Show_Form, so a fetch started right here would hold back a
    // window that is not on the screen yet.
    Set_Timer(Fetch_Timer, Fetch_Delay_Ms);
}

void DXGETLASTMW::Set_Language_DXGETLASTMW() {
    // The captions came with the controls; the flags are the window's own start.
    Busy_Cursor_Flag = 0;
    // Close sets this to 1 during a job; a value left from an earlier window must not carry over
    // into this one.
    Abort_Flag = 0;
}

void DXGETLASTMW::DXGETLASTMW_TIMER1_WM_TIMER() {
    // Stopped before the job and not after it, so that a fetch longer than the delay cannot be
    // started a second time by the next tick.
    Kill_Timer(Fetch_Timer);
    // Nothing here starts a request or is overwritten but the read-only text.
    const Link_Guard guard(this, {}, Busy_Cursor::Shown);
    Do_Get_Station(this, Mode_LastMittelWert);
}

void DXGETLASTMW::DXGETLASTMW_CMDCLOSE_BN_CLICKED() {
    if (Link_Busy == 1)
        Abort_Flag = 1;
    else
        Close_Form(this, 0);
}

void DXGETLASTMW::Do_LastMittelWert(KVKommunikationsStruktur& link) {
    // The station holds an index into the table, not the minutes themselves.
    const qint32 minutes = Intervall_Array.at(Current_Station.Mittelwert_Intervall);
    const std::vector<Mean_Column> columns =
        Mean_Columns(Current_Station, Extension_Extremes::Designation);
    MittelwertRecord record{};
    qint32 count = 0;
    qint32 status = 0;
    if (DX_Get_LastMittelwert(link, record, count, status) == 1) {
        std::array<double, Mittelwert_Count> values{};
        // The count is not taken on trust: a negative one becomes 0 and one above Mittelwert_Count
        // is cut, so the copy stays inside both the record and the array.
        const auto taken = static_cast<std::size_t>(std::clamp(count, 0, Mittelwert_Count));
        // The doubles lie directly behind Zeit in the record. With a count of 3, 24 bytes are
        // copied and only three values are passed on below.
        std::memcpy(values.data(), reinterpret_cast<const char*>(&record) + sizeof record.Zeit,
                    taken * sizeof(double));
        const double t = DX_ClockDate_MW(static_cast<qint32>(record.Zeit), minutes);
        QString text = Last_Mean_Text(t, std::span(values.data(), taken), status, columns);
        // The box breaks lines at CR LF, the platform's edit at LF.
        Set_Control_Text(Control("txtMittelwert"), text.replace(Crlf, QStringLiteral("\n")));
    } else if (!Stop_Was_Requested()) {
        // A fetch that the Close ended tells nothing about the logger.
        Show_Message(QString(), Message(DXGETLASTMW_Messages, 1), this);
    }
}

qint32 DXGETLASTMW_Show(QWidget* parent, qint32 /*modal*/, qint32 /*user_value*/) {
    return Show_Form(std::make_unique<DXGETLASTMW>(parent));
}

void Do_LastMittelWert(KVKommunikationsStruktur& link) {
    if (DXGETLASTMW_Window)
        DXGETLASTMW_Window->Do_LastMittelWert(link);
}
