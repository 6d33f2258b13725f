/*
 * Carries a logger's identity between the edits and an IdentitatBlock, over a link made from the
 * port and baud rate chosen here instead of the current station's. Sending checks the typed date,
 * builds the block and only then opens the link. Fetching empties the edits first and refills them
 * only from a block that Read_Identitat accepts. Both handlers take their settings from
 * Identity_Link, disable the inputs through a local Link_Guard and connect through
 * Open_Identity_Link, which also fills in the address. That guard has to live until Tell_Outcome
 * is done.
 */
#include "maintenance/dxidentitaet.h"

#include "forms/combo_items.h"
#include "forms/control_text.h"
#include "forms/link_guard.h"
#include "link/block_commands.h"
#include "link/clock_commands.h"
#include "link/link_record.h"
#include "link/station_checks.h"
#include "maintenance/command_frame.h"
#include "maintenance/identity_entry.h"
#include "platform/blanks.h"
#include "platform/cp1252.h"
#include "platform/dates.h"
#include "platform/language_texts.h"
#include "platform/program_state.h"
#include "records/identity_block.h"
#include "tables/output_vocabulary.h"

#include <QComboBox>
#include <QLineEdit>

#include <cstring>

namespace {
constexpr Form_Def DXIDENTITAET_Form{.form = "DXIDENTITAET",
                                     .caption = "Einstellung Identitaet",
                                     .place = {2, 2, 508, 224},
                                     .style = Window_Style::Sizable,
                                     .section = "",
                                     .background = System_Button_Face};

constexpr Styles Entry = Style::Select_All;

// clang-format off
constexpr Control_Def DXIDENTITAET_Controls[] = {
    {1000, "Label1", Kind::Label, "Seriennummer:", {6, 10, 86, 20}},
    {1001, "txtSerial", Kind::Edit, "", {98, 9, 168, 20}, {.style = Entry, .max_chars = 12}},
    {1002, "Frame1", Kind::Group_Box, "Inbetriebnahme", {6, 34, 480, 52}},
    {1003, "Label2", Kind::Label, "Datum:", {42, 58, 52, 20}},
    {1004, "txtDay", Kind::Edit, "", {98, 54, 24, 20}, {.style = Entry, .max_chars = 2}},
    {1005, "txtMonth", Kind::Edit, "", {126, 54, 24, 20}, {.style = Entry, .max_chars = 2}},
    {1006, "txtYear", Kind::Edit, "", {154, 54, 44, 20}, {.style = Entry, .max_chars = 4}},
    {1007, "Label3", Kind::Label, "Zeit:", {209, 58, 52, 20}},
    {1008, "txtHour", Kind::Edit, "", {265, 54, 24, 20}, {.style = Entry, .max_chars = 2}},
    {1009, "txtMinute", Kind::Edit, "", {292, 54, 24, 20}, {.style = Entry, .max_chars = 2}},
    {1010, "txtSecond", Kind::Edit, "", {320, 54, 24, 20}, {.style = Entry, .max_chars = 2}},
    {1011, "Label4", Kind::Label, "Kommentar:", {6, 94, 86, 20}},
    {1012, "txtComment", Kind::Edit, "", {98, 90, 388, 20}, {.style = Entry, .max_chars = 89}},
    {1013, "cbPort", Kind::Combo, "", {98, 118, 229, 21}},
    {1014, "Label5", Kind::Label, "Com-Port:", {5, 118, 88, 21}},
    {1015, "cbBaud", Kind::Combo, "", {98, 146, 100, 21}},
    {1016, "Label6", Kind::Label, "Baudrate:", {4, 146, 89, 21}},
    {1017, "cmdSend", Kind::Button, "ID senden", {318, 153, 80, 24}},
    {1018, "cmdGet", Kind::Button, "ID abrufen", {226, 153, 80, 24}},
    {1019, "cmdClose", Kind::Button, "Schließen", {407, 154, 80, 24}},
};
// clang-format on

constexpr Message_Def DXIDENTITAET_Messages[] = {
    {1, "Die ID Daten des KORVEL wurde erfolgreich eingestellt!\r\n", Msg_Buttons::Ok,
     Msg_Icon::Information},
    {2, "Die ID Daten des KORVEL konnte nicht eingestellt werden!\r\n", Msg_Buttons::Ok,
     Msg_Icon::Error, Msg_Kind::Failure},
    {3, "Die ID Daten des KORVEL wurde erfolgreich abgerufen!\r\n", Msg_Buttons::Ok,
     Msg_Icon::Information},
    {4, "Die ID Daten des KORVEL habern eine falsche Checksumme!\r\n", Msg_Buttons::Ok,
     Msg_Icon::Error, Msg_Kind::Failure},
    {5, "Die ID Daten des KORVEL konnte nicht abgerufen werden!\r\n", Msg_Buttons::Ok,
     Msg_Icon::Error, Msg_Kind::Failure},
};

// The date and time edits in the order of Date_Part, with how many characters mark a wrong one.
struct Date_Edit {
    const char* name;
    int width;
};
// The check's result is cast to an index into this table, so a changed order would mark the wrong
// edit without any error from the compiler.
constexpr Date_Edit Date_Edits[] = {
    {"txtSecond", 2}, {"txtMinute", 2}, {"txtHour", 2},
    {"txtDay", 2},    {"txtMonth", 2},  {"txtYear", 4},
};

// What a job would overwrite (the fetch fills the edits) or start a second request with: every
// input of the dialog but Close.
constexpr const char* Job_Inputs[] = {
    "txtSerial", "txtDay",     "txtMonth", "txtYear", "txtHour", "txtMinute",
    "txtSecond", "txtComment", "cbPort",   "cbBaud",  "cmdSend", "cmdGet",
};

// A row of Baud_Array, not a rate: a new rate inserted before that row would make the dialog
// preselect a different one.
constexpr int Baud_Preselected = 10; // 115200
constexpr qint32 Send_TimeOut = 3;
constexpr qint32 Get_TimeOut = 10;
constexpr qint32 Identity_Retries = 3;
// Compared with the port's raw bytes, upper and lower case being different, before the name is
// converted for display.
const QByteArray Service_Port_Mark = QByteArrayLiteral("KORVEL");

// Pads with zeros but never cuts: Digits(7, 2) gives "07", while a value longer than the width
// keeps all its digits.
QString Digits(qint32 value, int width) {
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

} // namespace

const Route<DXIDENTITAET> DXIDENTITAET::Routes[] = {
    {"cmdSend", Event::Clicked, &DXIDENTITAET::DXIDENTITAET_CMDSEND_BN_CLICKED},
    {"cmdGet", Event::Clicked, &DXIDENTITAET::DXIDENTITAET_CMDGET_BN_CLICKED},
    {"cmdClose", Event::Close_Clicked, &DXIDENTITAET::DXIDENTITAET_CMDCLOSE_BN_CLICKED},
    {Event::Close, &DXIDENTITAET::DXIDENTITAET_CMDCLOSE_BN_CLICKED},
};

DXIDENTITAET::DXIDENTITAET(QWidget* owner) : Form(owner, DXIDENTITAET_Form) {
    // Has to come first, as DXIDENTITAET_WM_CREATE looks up the controls by name and fills them.
    Build(this, DXIDENTITAET_Controls, Routes);
    DXIDENTITAET_WM_CREATE();
}

QLineEdit* DXIDENTITAET::Edit(const char* name) const {
    return Control<QLineEdit>(QString::fromLatin1(name));
}

void DXIDENTITAET::DXIDENTITAET_WM_CREATE() {
    // One reading serves all six edits. Separate readings around midnight could pair the old day
    // with the new hour.
    const double now = Date_Now();
    Set_Control_Text(Edit("txtDay"), Digits(Date_Day(now), 2));
    Set_Control_Text(Edit("txtMonth"), Digits(Date_Month(now), 2));
    Set_Control_Text(Edit("txtYear"), Digits(Date_Year(now), 4));
    Set_Control_Text(Edit("txtHour"), Digits(Date_Hour(now), 2));
    Set_Control_Text(Edit("txtMinute"), Digits(Date_Minute(now), 2));
    Set_Control_Text(Edit("txtSecond"), Digits(Date_Second(now), 2));

    auto* ports = Control<QComboBox>("cbPort");
    // Row 0 stays preselected when no port name contains the mark; when several do, the last one
    // wins.
    int service_port = 0;
    // Port_List_Last is an inclusive index, clamped into the array. A value of -1 still adds row
    // 0, and a value past the end stops at the last entry.
    for (qint32 i = 0; i <= qBound(0, Port_List_Last, Port_List_Size - 1); ++i) {
        // The view spans the whole fixed-size field, so a name that fills it completely needs no
        // terminator.
        const QByteArray name =
            Trim_Blanks(QByteArrayView(Port_List[i].Name, sizeof Port_List[i].Name));
        // Every entry is added, even one with a blank name, so that a combo row equals its
        // Port_List index. Identity_Link relies on that.
        Add_Combo_Item(ports, From_Cp1252(name));
        if (name.contains(Service_Port_Mark))
            service_port = i;
    }
    ports->setCurrentIndex(service_port);

    auto* bauds = Control<QComboBox>("cbBaud");
    // Added in table order for the same reason: the selected row is used as the index into
    // Baud_Array.
    for (const qint32 baud : Baud_Array.rows())
        Add_Combo_Item(bauds, QString::number(baud));
    bauds->setCurrentIndex(Baud_Preselected);

    Busy_Cursor_Flag = 0;
    // Opened from the menu, which a job's modal window keeps out of reach: no job holds the link.
    Link_Busy = 0;
}

KVKommunikationsStruktur DXIDENTITAET::Identity_Link(qint32 timeout) const {
    KVKommunikationsStruktur link;
    // Clearing by bytes is right only as long as the record holds plain data; a member with a
    // constructor, such as a QString, would be corrupted. It also leaves Address at 0, the value
    // used until the logger tells its number.
    std::memset(&link, 0, sizeof link);
    for (auto& text : link.InitString)
        Put_Text(text, QString());
    Put_Text(link.DialCommand, QString());
    Put_Text(link.Phone, QString());
    Put_Text(link.Host, QString());
    // The row only finds the entry: ComPort receives that entry's own Number, which need not equal
    // the row. A combo without a selection returns -1, which the range check below catches.
    const int port = Control<QComboBox>("cbPort")->currentIndex();
    // Without a choice the TCP/IP entry's number: no host, so the link does not open.
    link.ComPort =
        port >= 0 && port <= Port_List_Last && port < Port_List_Size ? Port_List[port].Number : 0;
    link.Baud = Baud_Array.at(Control<QComboBox>("cbBaud")->currentIndex());
    link.DataBits = 8;
    link.LineCode1 = 1;
    link.LineCode2 = 1;
    link.TimeOut = timeout;
    link.Retries = Identity_Retries;
    return link;
}

// The Close button is left out of the list because a disabled button could not pass on the user's
// stop request.
QList<QWidget*> DXIDENTITAET::Inputs() const {
    QList<QWidget*> inputs;
    for (const char* name : Job_Inputs)
        inputs.append(Control(QString::fromLatin1(name)));
    return inputs;
}

// The order is fixed: the link must be open before the logger can be asked, and both questions go
// out while Address is still 0. The guard belongs to the caller, so the link stays held after a
// return of true, and after false it is released when the caller's handler ends.
bool DXIDENTITAET::Open_Identity_Link(KVKommunikationsStruktur& link, Link_Guard& job) {
    if (!job.Open(link, this))
        return false;
    if (DX_Check_KORVEL_MsgBox(link, this) == 0)
        return false;
    // A logger that does not tell its number is asked at address 0.
    qint32 number = 0;
    // Address is overwritten only on success, so a failed request cannot leave a half-read number
    // in it.
    if (DX_Get_StationsNummer(link, number) == 1)
        link.Address = number;
    return true;
}

// Everything that can be refused locally is refused before the link is touched: a wrong date
// returns without a connection and without a message box, with the faulty edit marked.
void DXIDENTITAET::DXIDENTITAET_CMDSEND_BN_CLICKED() {
    Entered_Date entered;
    entered.day = Entered_Number(Control_Text(Edit("txtDay")));
    entered.month = Entered_Number(Control_Text(Edit("txtMonth")));
    entered.year = Entered_Number(Control_Text(Edit("txtYear")));
    entered.hour = Entered_Number(Control_Text(Edit("txtHour")));
    entered.minute = Entered_Number(Control_Text(Edit("txtMinute")));
    entered.second = Entered_Number(Control_Text(Edit("txtSecond")));
    const Date_Check check = Check_Entered_Date(entered);
    if (check.wrong) {
        // The enum value is the table index. A wrong year gives index 5, so txtYear gets the focus
        // and its first 4 characters are selected; a wrong second gives index 0 and 2 characters.
        const Date_Edit& wrong = Date_Edits[static_cast<int>(*check.wrong)];
        QLineEdit* edit = Edit(wrong.name);
        // The focus first: getting it selects the whole text.
        edit->setFocus();
        edit->setSelection(0, wrong.width);
        return;
    }

    KVKommunikationsStruktur link = Identity_Link(Send_TimeOut);
    // Built before the link opens and from the date already checked, so what is sent is exactly
    // what passed the check.
    const IdentitatBlock block =
        Build_Identitat({Control_Text(Edit("txtSerial")), Identity_Day(check.date),
                         Control_Text(Edit("txtComment"))});
    // Lives to the end of the handler, so the link is still held while Tell_Outcome shows its box.
    // When Open_Identity_Link fails, nothing more is told here, as the user has already seen a
    // box.
    Link_Guard job(this, Inputs());
    if (Open_Identity_Link(link, job))
        Tell_Outcome(Section(),
                     DX_Set_Identitat(link, block) == 1 ? Message(DXIDENTITAET_Messages, 1)
                                                        : Message(DXIDENTITAET_Messages, 2),
                     this);
}

void DXIDENTITAET::DXIDENTITAET_CMDGET_BN_CLICKED() {
    // Emptied before the request, so that old or typed values cannot be taken for the logger's.
    // After any failure the edits stay empty.
    for (const char* name : {"txtDay", "txtMonth", "txtYear", "txtHour", "txtMinute", "txtSecond",
                             "txtSerial", "txtComment"})
        Set_Control_Text(Edit(name), QString());

    KVKommunikationsStruktur link = Identity_Link(Get_TimeOut);
    Link_Guard job(this, Inputs());
    if (Open_Identity_Link(link, job)) {
        IdentitatBlock block{};
        // There are three outcomes: the transfer failed (message 5), the block arrived but
        // Read_Identitat rejected it (message 4), or its fields are valid and shown (message 3).
        if (DX_Get_Identitat(link, block) != 1) {
            Tell_Outcome(Section(), Message(DXIDENTITAET_Messages, 5), this);
        } else if (const std::optional<Identity_Fields> fields = Read_Identitat(block)) {
            // One date value holds both the day and the time of day, and is split into the six
            // edits with the same padding as at opening.
            const double date = fields->day;
            Set_Control_Text(Edit("txtDay"), Digits(Date_Day(date), 2));
            Set_Control_Text(Edit("txtMonth"), Digits(Date_Month(date), 2));
            Set_Control_Text(Edit("txtYear"), Digits(Date_Year(date), 4));
            Set_Control_Text(Edit("txtHour"), Digits(Date_Hour(date), 2));
            Set_Control_Text(Edit("txtMinute"), Digits(Date_Minute(date), 2));
            Set_Control_Text(Edit("txtSecond"), Digits(Date_Second(date), 2));
            Set_Control_Text(Edit("txtSerial"), fields->serial);
            Set_Control_Text(Edit("txtComment"), fields->comment);
            // Told only after the edits are filled, because Tell_Outcome may close the dialog if a
            // Close arrives while its box is up.
            Tell_Outcome(Section(), Message(DXIDENTITAET_Messages, 3), this);
        } else {
            Tell_Outcome(Section(), Message(DXIDENTITAET_Messages, 4), this);
        }
    }
}

void DXIDENTITAET::DXIDENTITAET_CMDCLOSE_BN_CLICKED() {
    Cancel_Or_Abort(this);
}

qint32 DXIDENTITAET_Show(QWidget* owner, qint32 /*modal*/, qint32 /*user_value*/) {
    return Show_Form(std::make_unique<DXIDENTITAET>(owner));
}
