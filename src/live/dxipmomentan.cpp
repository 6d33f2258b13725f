/*
 * Shows instant values that arrive as UDP datagrams and, in lab mode, records them to a CSV file.
 * The constructor builds the window and sets a timer that fires once; its handler runs
 * Do_IPMomentanWert and stays in there for as long as values are shown. The receive loop
 * dispatches messages itself, so the buttons work meanwhile. Their handlers don't touch the loop
 * directly: closing sets Abort_Flag, and the recording's start and stop are picked up once per
 * pass. After the loop the socket, the recording and the window are closed, in that order.
 */
#include "live/dxipmomentan.h"

#include "forms/link_guard.h"
#include "forms/page_host.h"
#include "forms/tab_strip.h"
#include "live/live_slots.h"
#include "live/momentan_csv.h"
#include "live/pages/tmmomentan.h"
#include "live/udp_station.h"
#include "platform/blanks.h"
#include "platform/cp1252.h"
#include "platform/dates.h"
#include "platform/debug_output.h"
#include "platform/language_file.h"
#include "platform/program_state.h"
#include "platform/services.h"
#include "shell/settings_files.h"

#include <QThread>

QPointer<DXIPMOMENTAN> DXIPMOMENTAN_Window;

namespace {

constexpr int DXIPMOMENTAN_Timer_Start = 1005;
constexpr int Idle_Sleep_MSec = 100;

constexpr Form_Def DXIPMOMENTAN_Form{.form = "DXIPMOMENTAN",
                                     .caption = "Momentanwerteversand UDP",
                                     .place = {0, 0, 942, 679},
                                     .style = Window_Style::Close_Box | Window_Style::Sizable |
                                              Window_Style::Minimize_Box,
                                     .help_context = 4010,
                                     .section = "DXIPMomentan",
                                     .icon = "IMAGE_KONSTRUKTION"};

// clang-format off
constexpr Control_Def DXIPMOMENTAN_Controls[] = {
    {1000, "cmdStart", Kind::Button, "Start", {504, 611, 57, 24}, {.style = Style::Hidden | Style::Disabled | Style::No_Key}},
    {1001, "lblSatz", Kind::Label, "Satz:", {326, 616, 34, 16}, {.style = Style::Centre | Style::Hidden | Style::No_Key}},
    {1002, "lblRecordCount", Kind::Label, "", {368, 612, 124, 20}, {.style = Style::Centre | Style::Hidden, .look = Black_On_Pale_Yellow}},
    {1003, "cmdStop", Kind::Button, "Stop", {564, 611, 58, 24}, {.style = Style::Hidden | Style::Disabled | Style::No_Key}},
    {1005, "tabMomentan", Kind::Tab, "", {4, 4, 920, 600}},
    {1008, "lblDateTime", Kind::Label, "", {96, 608, 160, 20}, {.style = Style::Centre, .look = Black_On_Pale_Yellow}},
    {1009, "lblLED", Kind::Label, "", {260, 616, 10, 10}, {.style = Style::Centre}},
    {1010, "Label14", Kind::Label, "Datum / Zeit :", {4, 612, 88, 20}},
    {1011, "cmdClose", Kind::Button, "Schließen", {824, 612, 96, 24}},
};
// clang-format on

const char* const Lab_Controls[] = {"cmdStart", "cmdStop", "lblSatz", "lblRecordCount"};

// The request of each minute goes in its seconds 0 or 1; a minute without a pass then has none.
void Request_Of_The_Minute(const UDP_Socket& socket, const QHostAddress& address, qint32 port,
                           qint32& minute_sent) {
    // The loop passes seconds 0 and 1 many times, about every 100 ms when idle. The first pass
    // sends and sets minute_sent, the others find it set, and from second 2 on it is cleared for
    // the next minute.
    if (Date_Second(Date_Now()) > 1) {
        minute_sent = 0;
    } else if (minute_sent == 0) {
        UDP_Send_Request(socket, address, port);
        minute_sent = 1;
    }
}

// Ends by a plain return wherever it stops; closing is left to Do_IPMomentanWert. The window comes
// as a QPointer because it can be destroyed while messages are dispatched in here.
void Receive_Loop(const QPointer<DXIPMOMENTAN>& window, UDP_Socket& socket) {
    // A copy, so that a change to Current_Station during the run can't pull the port or the slots
    // out from under the loop.
    const StationRecord station = Current_Station;
    const Live_Slots slot_table = Build_Live_Slots(station, true);
    Prepare_Page(slot_table, true);
    const QString host = Trim_Blanks(Get_Text(station.PC_Host));
    const qint32 port = station.PC_UDP_Port;
    qint32 minute_sent = 0;
    QHostAddress address;
    if (UDP_Open_Station(socket, port, host, address, window) == 0)
        return;
    // Asks at once, so that the first values needn't wait for the next full minute.
    if (UDP_Send_Request(socket, address, port) == 0)
        return;
    // Only now: a Start before would hold its save dialog open around the loop's start.
    if (Lab_Mode != 0 && window)
        window->Control("cmdStart")->setEnabled(true);

    // These turn null by themselves when the window takes its controls with it, which a plain
    // pointer would not.
    const QPointer<QWidget> date = window ? window->Control("lblDateTime") : nullptr;
    const QPointer<QWidget> lamp = window ? window->Control("lblLED") : nullptr;
    const QPointer<QWidget> count = window ? window->Control("lblRecordCount") : nullptr;
    Momentan_Recording recording;
    Status_Flags last{};
    qint32 phase = 0; // dark green first
    MomentanwertRecord record{};
    for (;;) {
        Request_Of_The_Minute(socket, address, port, minute_sent);
        if (UDP_Data_Ready == 0) {
            // With no data waiting, this keeps the buttons alive; the sleep after it keeps the
            // wait from using up the processor.
            Pump_Messages();
            QThread::msleep(Idle_Sleep_MSec);
        } else {
            // Cleared before the read: a flag raised during the read or the message dispatch below
            // then survives for the next pass, whereas clearing it afterwards would lose that
            // datagram's notice.
            UDP_Data_Ready = 0;
            if (UDP_Receive_Values(socket, record) == 1) {
                Toggle_Lamp(lamp, phase);
                Pump_Messages();
                Show_Record_Time(date, record.Zeit);
                // A fresh list for each record: the texts shown on the page are the ones that go
                // into the CSV line.
                QStringList texts;
                Show_Record(slot_table, record, last, -1, &texts);
                Momentan_CSV_Line(recording, record.Zeit, texts, count);
            }
        }
        // The order matters: Stop_Requested dispatches messages, which may close the window, so
        // its existence is tested afterwards. Both come before the transition, which works on the
        // page's slots.
        if (Stop_Requested() || !Form_Exists(window))
            return;
        // Runs on idle passes too, so a Start or Stop of the recording doesn't wait for a
        // datagram, and it takes effect between two lines, never within one.
        Momentan_CSV_Transition(recording, slot_table);
    }
}

} // namespace

// The Close button and the window's own close share one handler, so both ways set Abort_Flag.
const Route<DXIPMOMENTAN> DXIPMOMENTAN::Routes[] = {
    {"cmdStart", Event::Clicked, &DXIPMOMENTAN::DXIPMOMENTAN_CMDSTART_BN_CLICKED},
    {"cmdStop", Event::Clicked, &DXIPMOMENTAN::DXIPMOMENTAN_CMDSTOP_BN_CLICKED},
    {"cmdClose", Event::Close_Clicked, &DXIPMOMENTAN::DXIPMOMENTAN_CMDCLOSE_BN_CLICKED},
    {Event::Close, &DXIPMOMENTAN::DXIPMOMENTAN_CMDCLOSE_BN_CLICKED},
    {DXIPMOMENTAN_Timer_Start, &DXIPMOMENTAN::DXIPMOMENTAN_TIMER1_WM_TIMER},
};

DXIPMOMENTAN::DXIPMOMENTAN(QWidget* owner) : Form(owner, DXIPMOMENTAN_Form) {
    DXIPMOMENTAN_Window = this;
    Build(this, DXIPMOMENTAN_Controls, Routes);
    pages_ = {TMMOMENTAN_Show(this, 0, 0)};
    Open_Pages(*Control<Tab_Strip>("tabMomentan"), pages_, {QStringLiteral("Momentanwerte")});
    DXIPMOMENTAN_WM_CREATE();
    // The loop can't be started from here: it returns only at its end, and the constructor would
    // not finish until then.
    Set_Timer(DXIPMOMENTAN_Timer_Start, 500);
}

void DXIPMOMENTAN::DXIPMOMENTAN_WM_CREATE() {
    // Closing an earlier window left this at 1; uncleared, it would end the new loop at its first
    // test.
    Abort_Flag = 0;
    UDP_Data_Ready = 0;
    Record_State = -1;
    // Opened from the menu, which a job's modal window keeps out of reach: no job holds the link.
    Link_Busy = 0;
    GetSetCSV(0);
    if (!Is_German())
        Control<Tab_Strip>("tabMomentan")
            ->setTabText(0, Read_Caption(Section(), QStringLiteral("Tab_0")));
    // Start waits for the work loop, which enables it.
    if (Lab_Mode != 0)
        for (const char* name : Lab_Controls)
            Control(QString::fromLatin1(name))->show();
}

void DXIPMOMENTAN::DXIPMOMENTAN_TIMER1_WM_TIMER() {
    // Must come first: the loop below dispatches messages, and a timer still running would enter
    // this handler again and start a second loop.
    Kill_Timer(DXIPMOMENTAN_Timer_Start);
    // The recording's Start and Stop only change Record_State: the loop keeps them apart.
    const Link_Guard guard(this, {}, Busy_Cursor::None);
    Do_IPMomentanWert();
}

void DXIPMOMENTAN::DXIPMOMENTAN_CMDSTART_BN_CLICKED() {
    Momentan_CSV_Start(*this);
}

void DXIPMOMENTAN::DXIPMOMENTAN_CMDSTOP_BN_CLICKED() {
    Momentan_CSV_Stop(*this);
}

void DXIPMOMENTAN::DXIPMOMENTAN_CMDCLOSE_BN_CLICKED() {
    // The loop holds no logger link, only its socket: the window closes at once, and the loop
    // ends at its next test.
    Abort_Flag = 1;
    Close_Form(this, 0);
}

qint32 DXIPMOMENTAN_Show(QWidget* parent, qint32 /*modal*/, qint32 /*user_value*/) {
    return Show_Form(std::make_unique<DXIPMOMENTAN>(parent));
}

void Do_IPMomentanWert() {
    // A copy of the pointer, so that the window closed at the end is the one this run began with,
    // even if the global has changed by then.
    const QPointer<DXIPMOMENTAN> window = DXIPMOMENTAN_Window;
    // Declared outside the loop's function, so that it can be closed here whichever way the loop
    // ended.
    UDP_Socket socket;
    Run_With_Fault_Line(QStringLiteral("Do_IPMomentanWert"), [&] { Receive_Loop(window, socket); });
    UDP_Close_Station(socket);
    Momentan_CSV_End();
    // Null when the user's close has already destroyed the window; still set after a failed open
    // or first request, which thus also closes it.
    if (window)
        Close_Form(window, 0);
}
