/*
 * Runs an endless power-cycling test of a station: socket on, a pause, a phase of polls, socket
 * off, a wait, then again. The window starts itself by a timer, which switches the supply on and
 * hands over to Do_Get_Station; that leads back into Do_ONOFFWert and its loop in Cycles. Each
 * result goes both to the window's labels and to a log file. The parts share Abort_Flag, Link_Busy
 * and DXONOFF_Window: closing while the link is busy only raises the flag, and the job closes the
 * window once its cycle is through.
 */
#include "live/dxonoff.h"

#include "forms/control_text.h"
#include "forms/link_guard.h"
#include "forms/page_host.h"
#include "forms/tab_strip.h"
#include "link/power_socket.h"
#include "link/station_checks.h"
#include "link/station_jobs.h"
#include "link/stop_request.h"
#include "link/value_requests.h"
#include "live/live_pacing.h"
#include "live/live_slots.h"
#include "live/onoff_log.h"
#include "live/pages/tmmomentan.h"
#include "live/station_copy.h"
#include "platform/blanks.h"
#include "platform/cp1252.h"
#include "platform/dates.h"
#include "platform/debug_output.h"
#include "platform/language_file.h"
#include "platform/language_texts.h"
#include "platform/program_state.h"
#include "platform/services.h"
#include "platform/timeouts.h"
#include "shell/settings_files.h"

#include <QFile>

ONOFF_Timing ONOFF_Waits;
QPointer<DXONOFF> DXONOFF_Window;

namespace {

constexpr int DXONOFF_Timer_Start = 1012;
constexpr int Polls_Per_Cycle = 10;
// Date_Now counts in days, so waits in milliseconds are divided by this: 1000 / 86400000.0 is
// about 1.157E-05 day. As a double it also keeps the division from being cut to 0.
constexpr double MSec_Per_Day = 86400000.0;
constexpr char Procedure[] = "Do_ONOFFWert";
constexpr char Log_Name[] = "ONOFF.TXT";

constexpr Form_Def DXONOFF_Form{.form = "DXONOFF",
                                .caption = "ON- OFF-Test",
                                .place = {0, 0, 949, 680},
                                .style = Window_Style::Close_Box | Window_Style::Sizable |
                                         Window_Style::Minimize_Box,
                                .help_context = 4000,
                                .icon = "IMAGE_KONSTRUKTION"};

// clang-format off
constexpr Control_Def DXONOFF_Controls[] = {
    {1000, "lblCycle", Kind::Label, "", {546, 612, 115, 25}, {.look = {.back_colour = RGB(176, 247, 147)}}},
    {1001, "lblErrors", Kind::Label, "", {688, 612, 101, 28}, {.look = {.back_colour = RGB(255, 0, 0)}}},
    {1002, "lblPhase", Kind::Label, "Label1", {379, 610, 157, 26}, {.style = Style::No_Key}},
    {1003, "lblSocket", Kind::Label, "", {304, 612, 69, 25}, {.look = {.back_colour = RGB(255, 255, 210)}}},
    {1004, "tabMomentan", Kind::Tab, "", {8, 4, 920, 600}},
    {1007, "lblDateTime", Kind::Label, "", {102, 615, 160, 20}, {.style = Style::Centre, .look = Black_On_Pale_Yellow}},
    {1008, "lblLED", Kind::Label, "", {272, 620, 10, 10}, {.style = Style::Centre}},
    {1009, "Label14", Kind::Label, "Datum / Zeit :", {8, 614, 88, 20}},
    {1010, "cmdClose", Kind::Button, "Schließen", {828, 614, 96, 24}},
};
// clang-format on

QString Power_Socket_Host() {
    return Trim_Blanks(Get_Text(ArbeitsplatzRecord.PowerSocket_IP));
}

// Stamps the switching lines with the PC's clock; the poll lines carry the record's own time
// instead, written with dots.
QString PC_Time() {
    return Format_Date(Date_Now(), QStringLiteral("HH:NN:SS"));
}

// The log: each line reaches the file as it is written; a line that cannot be written, or a log
// that could not be opened, costs a debug line and the test goes on.
class ONOFF_Log {
public:
    // The name has no directory, so the log lands in the current directory, and Truncate drops
    // what an earlier run left there.
    ONOFF_Log() : file(QString::fromLatin1(Log_Name)) {
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            Fault_Line(File_IO_Error, QString::fromLatin1(Procedure));
    }

    void Write(const QString& line) {
        const QByteArray bytes = To_Cp1252(line + Crlf);
        // A short write counts as a failure just as an error does, and the flush hands the line on
        // at once instead of leaving it in QFile's buffer.
        if (!file.isOpen() || file.write(bytes) != bytes.size() || !file.flush())
            Fault_Line(File_IO_Error, QString::fromLatin1(Procedure));
    }

private:
    QFile file;
};

// What one run of the test keeps on the window.
struct ONOFF_Fields {
    // Guarded pointers: once the window's controls are destroyed these turn null, and Show then
    // drops the text instead of writing to a dead widget.
    QPointer<QWidget> cycle, errors, phase, socket, date, lamp;

    explicit ONOFF_Fields(const QPointer<DXONOFF>& window) {
        if (!window)
            return;
        cycle = window->Control("lblCycle");
        errors = window->Control("lblErrors");
        phase = window->Control("lblPhase");
        socket = window->Control("lblSocket");
        date = window->Control("lblDateTime");
        lamp = window->Control("lblLED");
    }
};

void Show(QWidget* field, const QString& text) {
    if (field)
        Set_Control_Text(field, text);
}

// Asked only between steps, so a cycle whose switch-on worked still reaches its switch-off before
// the test ends.
bool Ended(const QPointer<DXONOFF>& window) {
    return Stop_Requested() || !Form_Exists(window);
}

// Up to ten polls one spacing apart, each shown, logged and judged; the number of bad ones, one
// more when none was answered.
int Poll_Phase(KVKommunikationsStruktur& link, const QPointer<DXONOFF>& window,
               const Live_Slots& slot_table, Status_Flags& last, const ONOFF_Fields& fields,
               ONOFF_Log& log) {
    // A new pace for each phase, so the first poll is due at once whatever the time of the last
    // cycle's polls.
    Poll_Pace pace(ONOFF_Waits.Poll_Spacing_MSec / MSec_Per_Day);
    qint32 lamp_phase = 1;
    int polls = 0;
    int bad = 0;
    int unanswered = 0;
    bool answered = false;
    Show(fields.phase, QStringLiteral("Ende Pause "));
    for (;;) {
        if (!pace.Due()) {
            Poll_Wait_Step();
            if (polls >= Polls_Per_Cycle)
                break;
            continue;
        }
        Show(fields.phase, QStringLiteral("Abruf"));
        // Started before the request, so the time the station takes to answer counts towards the
        // spacing and does not lengthen it.
        pace.Start();
        Toggle_Lamp(fields.lamp, lamp_phase);
        Pump_Messages();
        ++polls;
        // Zeroed for each poll, so no value of an earlier answer can pass for a new one.
        MomentanwertRecord record{};
        if (DX_Get_Momentanwert(link, record) == 1) {
            // Only the first value is judged, the one of the first used channel; with no used
            // channel there is nothing to judge.
            if (!slot_table.empty() && Poll_Is_Bad(record.Wert[0]))
                ++bad;
            QStringList texts;
            // The -1 keeps each slot's own decimals, and texts collects what the page shows, so
            // the log line has the same figures.
            Show_Record(slot_table, record, last, -1, &texts);
            Show_Record_Time(fields.date, record.Zeit);
            log.Write(Values_Line(
                Format_Date(Unix_To_Date(record.Zeit), QStringLiteral("HH.NN.SS")), texts));
            answered = true;
        } else if (!Stop_Was_Requested()) {
            ++unanswered; // a poll that a Close cut short tells nothing
        }
        // Lets a click on Close that came in during the request be handled before Ended is asked.
        Pump_Messages();
        if (Ended(window) || polls == Polls_Per_Cycle)
            break;
    }
    Show(fields.phase, QStringLiteral("Ende Abruf"));
    // A station that answered none of its polls has not come up after the switch-on: the very
    // fault the test is there to find. A poll lost now and then is the line's, not a bad one.
    if (!answered && unanswered > 0)
        ++bad;
    // Two bad values among eight answers with two polls lost give 2; ten polls without an answer
    // give 1. The caller only asks whether it is above 0.
    return bad;
}

void Cycles(KVKommunikationsStruktur& link, const QPointer<DXONOFF>& window) {
    // Host and slot table are taken once, so a change of the workstation record or of
    // Current_Station does not reach a running test.
    const QString host = Power_Socket_Host();
    const Live_Slots slot_table = Build_Live_Slots(Current_Station, true);
    Prepare_Page(slot_table, true);
    const ONOFF_Fields fields(window);
    // Kept across the cycles because the fields keep their colours too; the zeros match the
    // colours that Prepare_Page has just set.
    Status_Flags last{};
    qint32 error_cycles = 0;
    qint32 cycle = 0;
    ONOFF_Log log;
    do {
        ++cycle;
        Show(fields.cycle, Five_Digits(cycle));
        Show(fields.socket, QStringLiteral("ON"));
        if (PowerSocket_On(host) == 0) {
            log.Write(Switch_On_Failure_Line(cycle));
            Show(fields.socket, QStringLiteral("ERR"));
            Wait_MSec(ONOFF_Waits.Switch_Wait_MSec);
            // In a do-while this goes to the condition below, so a stop is still noticed. The
            // cycle keeps its number but has no polls, no switch-off and no entry in the error
            // count.
            continue;
        }
        Show(fields.socket, QStringLiteral("ON"));
        log.Write(Switch_On_Line(PC_Time(), cycle));
        Wait_MSec(ONOFF_Waits.Pause_MSec);
        if (Poll_Phase(link, window, slot_table, last, fields, log) > 0) {
            // Counts cycles, not polls: three bad polls in one cycle add 1.
            ++error_cycles;
            Show(fields.errors, Five_Digits(error_cycles));
            log.Write(Error_Line(error_cycles));
        }
        if (PowerSocket_Off(host) == 0) {
            log.Write(Switch_Off_Failure_Line(cycle));
            Show(fields.socket, QStringLiteral("ERR"));
        } else {
            Show(fields.socket, QStringLiteral("OFF"));
            Show(fields.phase, QStringLiteral("Aus"));
            log.Write(Switch_Off_Line(PC_Time()));
        }
        Wait_MSec(ONOFF_Waits.Switch_Wait_MSec);
    } while (!Ended(window));
}

} // namespace

const Route<DXONOFF> DXONOFF::Routes[] = {
    {"cmdClose", Event::Close_Clicked, &DXONOFF::DXONOFF_CMDCLOSE_BN_CLICKED},
    {Event::Close, &DXONOFF::DXONOFF_CMDCLOSE_BN_CLICKED},
    {DXONOFF_Timer_Start, &DXONOFF::DXONOFF_TIMER1_WM_TIMER},
};

// Build creates the controls, so it comes before the tab is looked up. The timer puts the start
// off by half a second, so that the constructor can return before the long run begins.
DXONOFF::DXONOFF(QWidget* owner) : Form(owner, DXONOFF_Form) {
    DXONOFF_Window = this;
    Build(this, DXONOFF_Controls, Routes);
    pages_ = {TMMOMENTAN_Show(this, 0, 0)};
    Open_Pages(*Control<Tab_Strip>("tabMomentan"), pages_, {QStringLiteral("Momentanwerte")});
    DXONOFF_WM_CREATE();
    Set_Timer(DXONOFF_Timer_Start, 500);
}

void DXONOFF::DXONOFF_WM_CREATE() {
    Abort_Flag = 0;
    // Opened from the menu, which a job's modal window keeps out of reach: no job holds the link.
    Link_Busy = 0;
    if (!Is_German())
        Control<Tab_Strip>("tabMomentan")
            ->setTabText(0, Read_Caption(Section(), QStringLiteral("Tab_0")));
    // Kept so that the close handler can put the station back.
    Current_Station_Copy = Current_Station;
}

void DXONOFF::DXONOFF_TIMER1_WM_TIMER() {
    // The handler lasts as long as the whole test, so the timer goes first, lest another tick
    // enter it again.
    Kill_Timer(DXONOFF_Timer_Start);
    // The window can be destroyed during the wait or the job; this pointer then turns null, and it
    // is asked before the window is used again.
    const QPointer<DXONOFF> self = this;
    const qint32 switched = PowerSocket_On(Power_Socket_Host());
    // A failed first switch-on is only shown: Cycles switches on again at the start of each cycle
    // and logs a failure there.
    Set_Control_Text(Control("lblSocket"),
                     switched == 0 ? QStringLiteral("ERR") : QStringLiteral("ON"));
    Wait_MSec(ONOFF_Waits.Start_Wait_MSec);
    // Closed meanwhile: no link and no test that no window could stop.
    if (!Form_Exists(self)) {
        // The close handler raised the flag to end the wait; no job will take it up, so it is
        // lowered here.
        Abort_Flag = 0;
        return;
    }
    {
        const Link_Guard guard(this, {}, Busy_Cursor::None);
        Do_Get_Station(this, Mode_ONOFFWert);
    }
    // Do_ONOFFWert closes the window itself; this is for a window that is still there after the
    // call, as when the job was never reached.
    if (self)
        Close_Form(self, 0);
}

void DXONOFF::DXONOFF_CMDCLOSE_BN_CLICKED() {
    Abort_Flag = 1;
    // While the job holds the link the window must stay: the loop sees the flag and Do_ONOFFWert
    // does the closing. During the start wait Link_Busy is still 0, so the window closes at once
    // and the timer handler finds it gone.
    if (Link_Busy != 0)
        return;
    Close_Form(this, 0);
    Current_Station = Current_Station_Copy;
}

qint32 DXONOFF_Show(QWidget* parent, qint32 /*modal*/, qint32 /*user_value*/) {
    return Show_Form(std::make_unique<DXONOFF>(parent));
}

void Do_ONOFFWert(KVKommunikationsStruktur& link) {
    const QPointer<DXONOFF> window = DXONOFF_Window;
    // The log lives inside Cycles, so its file is closed before the window is.
    Run_With_Fault_Line(QString::fromLatin1(Procedure), [&] { Cycles(link, window); });
    if (window)
        Close_Form(window, 0);
}
