#include "maintenance/dxmodeminit.h"

#include "forms/combo_items.h"
#include "forms/control_text.h"
#include "forms/link_guard.h"
#include "link/link_record.h"
#include "link/snap_packets.h"
#include "link/stop_request.h"
#include "maintenance/command_frame.h"
#include "platform/blanks.h"
#include "platform/comport/comport.h"
#include "platform/cp1252.h"
#include "platform/language_texts.h"
#include "platform/program_state.h"
#include "platform/timeouts.h"
#include "records/modem_record.h"
#include "shell/port_choice.h"
#include "shell/port_list.h"
#include "tables/output_vocabulary.h"

#include <QComboBox>

#include <algorithm>
#include <cstring>

namespace {
constexpr Form_Def DXMODEMINIT_Form{.form = "DXMODEMINIT",
                                    .caption = "Modem initialisieren",
                                    .place = {2, 2, 391, 319},
                                    .style = Window_Style::Close_Box | Window_Style::Sizable,
                                    .help_context = 1510,
                                    .background = System_Button_Face,
                                    .icon = "IMAGE_MODEM"};

// clang-format off
constexpr Control_Def DXMODEMINIT_Controls[] = {
    {1000, "Frame1", Kind::Group_Box, "PC Schnittstelle", {7, 4, 356, 85}},
    {1001, "Label1", Kind::Label, "COM Port:", {15, 26, 68, 20}},
    {1002, "cbPort", Kind::Combo, "", {87, 23, 265, 21}},
    {1003, "Label2", Kind::Label, "Baud:", {15, 54, 68, 20}},
    {1004, "cbBaud", Kind::Combo, "", {87, 51, 84, 21}},
    {1005, "Frame2", Kind::Group_Box, "Initialisierungsdialog", {7, 97, 356, 136}},
    {1006, "Label3", Kind::Label, "Befehl:", {15, 118, 52, 20}},
    {1007, "lblBefehl", Kind::Label, "", {71, 118, 280, 20}, {.style = Style::Centre | Style::Border | Style::Sunken}},
    {1008, "Label5", Kind::Label, "Antwort:", {15, 150, 52, 20}},
    {1009, "txtAntwort", Kind::Multi_Edit, "", {71, 146, 280, 76}, {.style = Style::Read_Only | Style::Horizontal_Only}},
    {1010, "cmdInit", Kind::Button, "Initialiseren", {202, 248, 80, 24}},
    {1011, "cmdClose", Kind::Button, "Schließen", {290, 248, 80, 24}},
};
// clang-format on

const QString Message_Section = QStringLiteral("MLMODEMINIT");

constexpr Message_Def DXMODEMINIT_Messages[] = {
    {1,
     "Schließen Sie das zu initialisierende Modem an den ausgewählten COM-Port an.\r\n"
     "Wollen Sie fortfahren?\r\n",
     Msg_Buttons::Yes_No, Msg_Icon::Warning, Msg_Kind::Plain, Msg_Result::Yes},
    {2, "Fertig!"},
};

// The platform reports no serial device coming or going, so the window looks at the ports
// itself while it is open.
constexpr int Port_Refresh_Timer = 1;
constexpr int Port_Refresh_MSec = 2000;

constexpr int Baud_Preset = 7; // 19200
constexpr qint32 Answer_Wait_Sec = 3;
constexpr int Modem_Read_Size = 1024;
constexpr int Poll_Pause_MSec = 10;
constexpr qint32 Connect_Wait_Sec = 60;

// The window's own serial link with a modem part that nothing on its road reads.
KVKommunikationsStruktur Terminal_Link(qint32 port, qint32 baud, const ModemRecord& modem) {
    KVKommunikationsStruktur link{};
    link.ComPort = port;
    link.Baud = baud;
    link.DataBits = 8;
    link.LineCode1 = 1;
    link.LineCode2 = 1;
    link.Handshake = 0;
    link.TimeOut = Answer_Wait_Sec;
    link.Modem = 1;
    link.GSM = Is_GSM_Modem(modem) ? 1 : 0;
    for (int i = 0; i < Link_Init_Count; ++i)
        std::memcpy(link.InitString[i], modem.Init_String[i], sizeof link.InitString[i]);
    std::memcpy(link.DialCommand, modem.Anwahlbefehl, sizeof link.DialCommand);
    std::memset(link.Phone, ' ', sizeof link.Phone);
    std::memset(link.Host, ' ', sizeof link.Host);
    link.InitPause = modem.Kommandopause;
    link.ConnectTimeOut = Connect_Wait_Sec;
    link.RedialPause = modem.Wahlpause;
    link.Redials = 1;
    return link;
}

// Everything that arrives within the answer wait; an abort ends the wait after one look.
QByteArray Collect_Answer(const KVKommunikationsStruktur& link) {
    QByteArray answer;
    char buffer[Modem_Read_Size];
    TimeOutRec wait;
    wait.Seconds = link.TimeOut;
    TimeOut_Start(wait);
    for (;;) {
        const int waiting = ComStatus(link.Handle);
        if (waiting > 0) {
            const int got = ComRead(link.Handle, buffer, std::min(waiting, Modem_Read_Size));
            if (got > 0)
                answer.append(buffer, got);
        }
        if (TimeOut_Expired(wait) != 0 || Stop_Was_Requested())
            return answer;
        ComSleepMS(link.Handle, Poll_Pause_MSec);
    }
}

} // namespace

const Route<DXMODEMINIT> DXMODEMINIT::Routes[] = {
    {"cmdInit", Event::Clicked, &DXMODEMINIT::DXMODEMINIT_CMDINIT_BN_CLICKED},
    {"cmdClose", Event::Close_Clicked, &DXMODEMINIT::DXMODEMINIT_CMDCLOSE_BN_CLICKED},
    {Event::Close, &DXMODEMINIT::DXMODEMINIT_CMDCLOSE_BN_CLICKED},
    {Port_Refresh_Timer, &DXMODEMINIT::Refresh_Port_List},
};

DXMODEMINIT::DXMODEMINIT(QWidget* owner) : Form(owner, DXMODEMINIT_Form) {
    Build(this, DXMODEMINIT_Controls, Routes);
    Control("cbPort")->setFocus();
    DXMODEMINIT_WM_CREATE();
    Set_Timer(Port_Refresh_Timer, Port_Refresh_MSec);
}

void DXMODEMINIT::DXMODEMINIT_WM_CREATE() {
    // The modem editor that opens this window holds no link, and no job's window reaches it.
    Link_Busy = 0;
    Abort_Flag = 0;
    Build_Port_List();
    Fill_Port_Combo();
    Control<QComboBox>("cbPort")->setCurrentIndex(0);

    auto* baud = Control<QComboBox>("cbBaud");
    for (const qint32 rate : Baud_Array.rows())
        Add_Combo_Item(baud, QString::number(rate));
    baud->setCurrentIndex(Baud_Preset);
}

void DXMODEMINIT::Fill_Port_Combo() {
    Set_Combo_Items(Control<QComboBox>("cbPort"), Port_List_Names());
}

void DXMODEMINIT::DXMODEMINIT_CMDINIT_BN_CLICKED() {
    // After a refresh took the chosen port away there is no port to open.
    const int row = Control<QComboBox>("cbPort")->currentIndex();
    if (row < 0 || row > Port_List_Last || row >= Port_List_Size) {
        COM_Port_Error_MsgBox(this);
        return;
    }
    KVKommunikationsStruktur link =
        Terminal_Link(Port_List[row].Number,
                      Baud_Array.at(Control<QComboBox>("cbBaud")->currentIndex()), Current_Modem);

    if (Show_Message(Message_Section, Message(DXMODEMINIT_Messages, 1), this) != Msg_Result::Yes)
        return;
    // The run lets messages through after each string and answer: the port and baud it was
    // built from, and Initialise, which would start a second run on the open port.
    Link_Guard job(this, {Control("cbPort"), Control("cbBaud"), Control("cmdInit")},
                   Busy_Cursor::Shown);
    if (!job.Open(link, this))
        return;

    QWidget* command = Control("lblBefehl");
    QWidget* answer = Control("txtAntwort");
    for (const auto& field : Current_Modem.Init_String) {
        // The whole field goes out, not the link record's shorter copy.
        const QByteArray text = Trim_Blanks(field);
        if (text.isEmpty())
            continue;
        Set_Control_Text(command, From_Cp1252(text));
        Pump_Messages();
        if (!Form_Exists(this))
            break;
        COMPrint_Modem(link, text + '\r');
        Set_Control_Text(answer, From_Cp1252(Collect_Answer(link)));
        Pump_Messages();
        if (!Form_Exists(this))
            break;
    }

    job.Release();
    Set_Control_Text(command, QString());
    Set_Control_Text(answer, Message_Text(Message_Section, Message(DXMODEMINIT_Messages, 2)));
}

void DXMODEMINIT::DXMODEMINIT_CMDCLOSE_BN_CLICKED() {
    Cancel_Or_Abort(this);
}

void DXMODEMINIT::Refresh_Port_List() {
    // A port that went leaves none chosen: Initialise then says that it cannot open one.
    Refresh_Port_Choice(Control<QComboBox>("cbPort"), No_Port);
}

qint32 DXMODEMINIT_Show(QWidget* owner, qint32 /*modal*/, qint32 /*user_value*/) {
    return Show_Form(std::make_unique<DXMODEMINIT>(owner));
}
