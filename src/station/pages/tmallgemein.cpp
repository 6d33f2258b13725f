/*
 * Shows and edits the general settings of a station: identity, operating mode, power, network and
 * the PC's link. The page registers itself in HWND_TMALLGEMEIN, and the free functions reach its
 * controls through that pointer. Show_General_ functions move a StationRecord into the controls
 * and Read_General_ functions move them back, both driven by the same binding tables. A change of
 * mode leaves the page as the signal Betriebsart_Chosen, whether it comes from the user or from a
 * shown record. The combo lists need filling before a record is shown, since most combos are bound
 * by row index.
 */
#include "station/pages/tmallgemein.h"

#include "forms/combo_items.h"
#include "forms/control_text.h"
#include "forms/field_binding.h"
#include "platform/blanks.h"
#include "platform/cp1252.h"
#include "platform/dates.h"
#include "platform/language_texts.h"
#include "platform/leading_number.h"
#include "platform/program_state.h"
#include "platform/services.h"
#include "shell/port_choice.h"
#include "station/pages/dxanlageinfo.h"
#include "station/station_globals.h"
#include "tables/output_vocabulary.h"
#include "tables/station_vocabulary.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

// Null while no page exists; the free functions below test it directly or through General and then
// do nothing or return a fallback.
TMALLGEMEIN* HWND_TMALLGEMEIN = nullptr;
// The station number's text as it was when the field got the focus, kept for the comparison when
// the focus leaves.
QString Old_Station_Text;

namespace {

constexpr Form_Def TMALLGEMEIN_Page_Def{.form = "TMALLGEMEIN",
                                        .place = {0, 0, 970, 588},
                                        .help_context = 1100,
                                        .background = System_Button_Face};

// clang-format off
constexpr Control_Def TMALLGEMEIN_Controls[] = {
    {1000, "lblSchaltplan", Kind::Label, "", {162, 168, 217, 21}},
    {1001, "Label28", Kind::Label, "Schaltplan:", {32, 165, 124, 21}},
    {1002, "chkVariante", Kind::Check_Box, "Variante", {850, 32, 88, 20}, {.style = Style::No_Key}},
    {1003, "cmdInfo", Kind::Button, "Info", {383, 167, 80, 22}, {.style = Style::Hidden | Style::No_Tab_Stop | Style::No_Key}},
    {1004, "Label25", Kind::Label, "Gateway:", {308, 293, 108, 20}},
    {1005, "Label24", Kind::Label, "Sub Net:", {308, 269, 108, 20}},
    {1006, "Label23", Kind::Label, "IP Adresse:", {308, 245, 108, 20}},
    {1007, "frLAN", Kind::Group_Box, "Netzwerkeinstellungen  KORVEL", {300, 218, 545, 108}},
    {1008, "Label21", Kind::Label, "SNAP Port:", {604, 245, 124, 20}, {.frame = "frLAN"}},
    {1009, "Label22", Kind::Label, "UDP Port:", {604, 269, 124, 20}, {.frame = "frLAN"}},
    {1010, "Label21", Kind::Label, "SNAP-Port:", {453, 397, 91, 21}, {.frame = "Frame2"}},
    {1011, "Label19", Kind::Label, "Host:", {453, 369, 91, 21}},
    {1012, "Label22", Kind::Label, "UDP Port:", {707, 397, 117, 21}, {.frame = "Frame2"}},
    {1013, "txtStation", Kind::Edit, "", {164, 33, 89, 21}, {.style = Style::Digits_Only, .max_chars = 4}},
    {1014, "cmdEnter", Kind::Button, "Enter", {261, 33, 54, 22}, {.style = Style::Hidden | Style::No_Tab_Stop}},
    {1015, "cbBetriebsart", Kind::Combo, "", {629, 32, 200, 21}},
    {1016, "chkMomentanwert", Kind::Check_Box, "", {631, 57, 56, 21}},
    {1017, "cbMittelwertzeit", Kind::Combo, "", {630, 84, 200, 21}},
    {1018, "chkExtremwert", Kind::Check_Box, "", {631, 110, 56, 21}},
    {1019, "chkUSBHost", Kind::Check_Box, "USB Host  ON", {32, 290, 200, 20}, {.style = Style::Hidden | Style::Disabled | Style::No_Key}},
    {1020, "chkEthernet", Kind::Check_Box, "Ethernet  Power ON", {32, 241, 200, 20}},
    {1021, "chkCOM1422", Kind::Check_Box, "COM1 RS422  Power ON", {32, 266, 200, 20}},
    {1022, "cbComPort", Kind::Combo, "", {133, 366, 310, 21}},
    {1023, "ipAdresse", Kind::Ip_Address, "", {420, 246, 162, 20}},
    {1024, "ipSubNet", Kind::Ip_Address, "", {420, 269, 162, 20}},
    {1025, "ipGateway", Kind::Ip_Address, "", {420, 293, 162, 20}},
    {1026, "txtSNAPPort", Kind::Edit, "", {736, 242, 104, 20}, {.style = Style::Digits_Only, .max_chars = 5}},
    {1027, "txtUDPPort", Kind::Edit, "", {736, 266, 104, 20}, {.style = Style::Digits_Only, .max_chars = 5}},
    {1028, "cbBaudrate", Kind::Combo, "", {132, 396, 99, 21}},
    {1029, "cbPCHandshake", Kind::Combo, "", {132, 424, 99, 21}},
    {1030, "cbVerbindung", Kind::Combo, "", {132, 451, 99, 21}},
    {1031, "cbTimeout", Kind::Combo, "", {132, 481, 99, 21}},
    {1032, "cbFehlerzahl", Kind::Combo, "", {131, 510, 99, 21}},
    {1033, "txtTelefon", Kind::Edit, "", {394, 429, 220, 21}},
    {1034, "cbAufbaudauer", Kind::Combo, "", {393, 455, 128, 21}},
    {1035, "cbPause", Kind::Combo, "", {393, 482, 128, 21}},
    {1036, "cbWahlwiederholung", Kind::Combo, "", {393, 508, 128, 21}},
    {1037, "txtHost", Kind::Edit, "", {548, 366, 388, 20}, {.max_chars = 56}},
    {1038, "txtPCSNAPPort", Kind::Edit, "", {549, 395, 104, 20}, {.style = Style::Digits_Only, .max_chars = 5}},
    {1039, "txtPCUDPPort", Kind::Edit, "", {832, 397, 104, 20}, {.style = Style::Digits_Only, .max_chars = 5}},
    {1040, "lblMACAdresse", Kind::Label, "", {161, 84, 152, 21}},
    {1041, "frEnergie", Kind::Group_Box, "Stromversorgung", {11, 218, 244, 105}},
    {1042, "Label18", Kind::Label, "MAC-Adresse:", {31, 85, 124, 21}},
    {1043, "lblFirmware", Kind::Label, "", {161, 112, 300, 21}},
    {1044, "Label20", Kind::Label, "Firmware:", {31, 112, 124, 21}},
    {1045, "Frame1", Kind::Group_Box, "Stationskennung", {11, 14, 457, 185}},
    {1046, "Label1", Kind::Label, "Stationsnummer:", {31, 31, 124, 21}},
    {1047, "Label2", Kind::Label, "Seriennummer:", {31, 58, 124, 21}},
    {1048, "Label3", Kind::Label, "Letzte Konfiguration:", {31, 140, 124, 21}},
    {1049, "Label4", Kind::Label, "Betriebsart:", {501, 32, 124, 21}},
    {1050, "Label5", Kind::Label, "3 sec. Momentanwert", {501, 57, 124, 21}},
    {1051, "lblSeriennummer", Kind::Label, "", {161, 58, 152, 21}},
    {1052, "Label6", Kind::Label, "Mittelwertzeit", {501, 84, 124, 21}},
    {1053, "Label7", Kind::Label, "Extremwertspeicherung:", {501, 112, 124, 21}},
    {1054, "lblLetzteKonfiguration", Kind::Label, "", {161, 140, 152, 21}},
    {1055, "Frame3", Kind::Group_Box, "Betriebsmodi", {478, 14, 470, 185}},
    {1056, "Frame2", Kind::Group_Box, "PC Einstelllungen", {7, 340, 944, 205}},
    {1057, "Label11", Kind::Label, "Verbindungsart:", {31, 452, 91, 21}},
    {1058, "Label12", Kind::Label, "Timeout:", {31, 482, 91, 21}},
    {1059, "Label13", Kind::Label, "max. Fehlerzahl:", {31, 513, 91, 21}},
    {1060, "Label14", Kind::Label, "Modem-Telefonnummer", {244, 430, 141, 21}},
    {1061, "Label15", Kind::Label, "max. Aufbaudauer:", {244, 456, 141, 21}},
    {1062, "Label16", Kind::Label, "Pause nach Connect:", {244, 483, 141, 21}},
    {1063, "Label17", Kind::Label, "max. Wahlwiederholung:", {244, 511, 141, 21}},
    {1064, "Label9", Kind::Label, "Baudrate:", {31, 397, 91, 21}},
    {1065, "Label10", Kind::Label, "Handshake:", {31, 425, 91, 21}},
    {1066, "Label8", Kind::Label, "Com-Port:", {31, 369, 91, 21}},
};
// clang-format on

constexpr Message_Def TMALLGEMEIN_Messages[] = {
    {1,
     "Benutzen Sie diese Funktion nur wenn Sie die Stationsnummer ändern müssen um einen KORVEL "
     "anzusprechen.\r\nIst dies der Fall, dann klicken Sie auf OK ansonsten auf Abbrechen.\r\n",
     Msg_Buttons::Ok_Cancel, Msg_Icon::Warning, Msg_Kind::Plain, Msg_Result::Cancel},
};

// Read_General_Identity takes the shown text apart by position: day at 1, month at 4, year at 7,
// then after two blanks hour at 13, minute at 16 and second at 19. A change to this mask, even to
// the number of blanks, needs the same change there.
constexpr const char* Last_Configuration_Mask = "DD.MM.YYYY  HH:NN:SS";
constexpr const char* Port_Mask = "#0000";

// clang-format off
constexpr Field_Binding Identity_Bindings[] = {
    {"txtStation", 0, Binding_Kind::Number, RECORD_FIELD(StationRecord, Stationsnummer), {.mask = "0000"}},
    {"lblSeriennummer", 0, Binding_Kind::Text, RECORD_FIELD(StationRecord, Seriennummer)},
    {"lblMACAdresse", 0, Binding_Kind::Text, RECORD_FIELD(StationRecord, MAC_Adresse)},
    {"lblFirmware", 0, Binding_Kind::Text, RECORD_FIELD(StationRecord, Firmware)},
};

// Kept apart from the other settings because showing the mode also sends the signal and switches
// the variant box.
constexpr Field_Binding Mode_Fields[] = {
    {"cbBetriebsart", 0, Binding_Kind::Combo_Index, RECORD_FIELD(StationRecord, Betriebsart)},
    {"chkVariante", 0, Binding_Kind::Check, RECORD_FIELD(StationRecord, Sensorvariante)},
};

// These fields come before the port and Link_Fields after it. The port has no binding, because its
// record field holds a port number and not a list row; Select_Port and Chosen_Port convert between
// the two.
constexpr Field_Binding Setting_Fields[] = {
    {"chkMomentanwert", 0, Binding_Kind::Check, RECORD_FIELD(StationRecord, Momentanwert_3s)},
    {"cbMittelwertzeit", 0, Binding_Kind::Combo_Index, RECORD_FIELD(StationRecord, Mittelwert_Intervall)},
    {"chkExtremwert", 0, Binding_Kind::Check, RECORD_FIELD(StationRecord, Extremwerte)},
    {"chkUSBHost", 0, Binding_Kind::Check, RECORD_FIELD(StationRecord, USB_Host_On)},
    {"chkEthernet", 0, Binding_Kind::Check, RECORD_FIELD(StationRecord, Ethernet_Power_On)},
    {"chkCOM1422", 0, Binding_Kind::Check, RECORD_FIELD(StationRecord, COM1_RS422_Power_On)},
};

// The PC's link after its port.
constexpr Field_Binding Link_Fields[] = {
    {"cbBaudrate", 0, Binding_Kind::Combo_Index, RECORD_FIELD(StationRecord, PC_Baud_Index)},
    {"cbPCHandshake", 0, Binding_Kind::Combo_Index, RECORD_FIELD(StationRecord, PC_Handshake)},
    {"cbVerbindung", 0, Binding_Kind::Combo_Index, RECORD_FIELD(StationRecord, Verbindungsart)},
    {"cbTimeout", 0, Binding_Kind::Combo_Index, RECORD_FIELD(StationRecord, Timeout)},
    {"cbFehlerzahl", 0, Binding_Kind::Combo_Index, RECORD_FIELD(StationRecord, Max_Fehler)},
    {"txtTelefon", 0, Binding_Kind::Text, RECORD_FIELD(StationRecord, Telefonnummer), {.blanks = Blanks::Trimmed_When_Shown}},
    {"cbAufbaudauer", 0, Binding_Kind::Combo_Index, RECORD_FIELD(StationRecord, Max_Aufbaudauer)},
    {"cbPause", 0, Binding_Kind::Combo_Index, RECORD_FIELD(StationRecord, Pause_nach_Connect)},
    {"cbWahlwiederholung", 0, Binding_Kind::Combo_Index, RECORD_FIELD(StationRecord, Max_Wahlwiederholung)},
};

// The station's own network values, while Host_Fields holds those of the PC side. The two tables
// are shown and read by separate functions, so a caller can move one without the other.
constexpr Field_Binding Network_Fields[] = {
    {"ipAdresse", 0, Binding_Kind::Text, RECORD_FIELD(StationRecord, IP_Adresse), {.blanks = Blanks::Trimmed_When_Shown}},
    {"ipSubNet", 0, Binding_Kind::Text, RECORD_FIELD(StationRecord, Subnet), {.blanks = Blanks::Trimmed_When_Shown}},
    {"ipGateway", 0, Binding_Kind::Text, RECORD_FIELD(StationRecord, Gateway), {.blanks = Blanks::Trimmed_When_Shown}},
    {"txtSNAPPort", 0, Binding_Kind::Number, RECORD_FIELD(StationRecord, SNAP_Port), {.mask = Port_Mask}},
    {"txtUDPPort", 0, Binding_Kind::Number, RECORD_FIELD(StationRecord, UDP_Port), {.mask = Port_Mask}},
};

constexpr Field_Binding Host_Fields[] = {
    {"txtHost", 0, Binding_Kind::Text, RECORD_FIELD(StationRecord, PC_Host), {.blanks = Blanks::Trimmed_When_Shown}},
    {"txtPCSNAPPort", 0, Binding_Kind::Number, RECORD_FIELD(StationRecord, PC_SNAP_Port), {.mask = Port_Mask}},
    {"txtPCUDPPort", 0, Binding_Kind::Number, RECORD_FIELD(StationRecord, PC_UDP_Port), {.mask = Port_Mask}},
};
// clang-format on

template <class T = QWidget> T* General(const char* name) {
    // Gives null while there is no page, so a caller that has not checked HWND_TMALLGEMEIN itself
    // has to test the result.
    return HWND_TMALLGEMEIN ? HWND_TMALLGEMEIN->Control<T>(QString::fromLatin1(name)) : nullptr;
}

void Show_Variant_Box(bool on) {
    // Visibility and enabling change together, so the hidden box is also disabled.
    if (auto* box = General("chkVariante")) {
        box->setVisible(on);
        box->setEnabled(on);
    }
}

// A shown record's mode goes through the window like a chosen one.
void Choose_Betriebsart(qint32 ship, qint32 variant) {
    // Emits on the page's behalf, because the functions that show a record are not members. A ship
    // of 1 stands for a mode that Ship_Mode accepts, 0 for the others.
    if (HWND_TMALLGEMEIN)
        emit HWND_TMALLGEMEIN->Betriebsart_Chosen(ship, variant);
}

void Fill(const char* name, const QStringList& items) {
    Set_Combo_Items(General<QComboBox>(name), items);
}

QStringList Numbers(int first, int last, const QString& suffix = {}) {
    QStringList items;
    // The last number is included: Numbers(1, 60) gives 60 entries with 1 in row 0. In the lists
    // that start at 0, row and number are the same.
    for (int n = first; n <= last; ++n)
        items.append(QString::number(n) + suffix);
    return items;
}

// The numeric value of characters first..first + count - 1, counted from 1.
qint32 Part(const QString& text, int first, int count) {
    // Positions count from 1 but mid counts from 0, hence the subtraction. For a text starting
    // "31.12.", Part(text, 4, 2) reads two characters from index 3 and gives 12.
    return qint32(Leading_Number(QStringView(text).mid(first - 1, count)));
}

} // namespace

bool Ship_Mode(qint32 betriebsart) {
    // The numbers are rows of cbBetriebsart counted from 0, so its third and fourth entries
    // qualify. A combo without a selection gives -1, which does not.
    return betriebsart == 2 || betriebsart == 3;
}

const Route<TMALLGEMEIN> TMALLGEMEIN::Routes[] = {
    {"txtStation", Event::Kill_Focus, &TMALLGEMEIN::TMALLGEMEIN_TXTSTATION_EN_KILLFOCUS},
    {"txtStation", Event::Set_Focus, &TMALLGEMEIN::TMALLGEMEIN_TXTSTATION_EN_SETFOCUS},
    {"cbBetriebsart", Event::Sel_Change, &TMALLGEMEIN::TMALLGEMEIN_CBBETRIEBSART_CBN_SELCHANGE},
    {"cmdEnter", Event::Clicked, &TMALLGEMEIN::TMALLGEMEIN_CMDENTER_BN_CLICKED},
    {"cmdInfo", Event::Clicked, &TMALLGEMEIN::TMALLGEMEIN_CMDINFO_BN_CLICKED},
    {"chkVariante", Event::Clicked, &TMALLGEMEIN::TMALLGEMEIN_CHKVARIANTE_BN_CLICKED},
};

TMALLGEMEIN::TMALLGEMEIN(QWidget* host) : Page(host, TMALLGEMEIN_Page_Def) {
    // Registered before the controls are built, so code that goes through General during the build
    // already finds this page.
    HWND_TMALLGEMEIN = this;
    Build(this, TMALLGEMEIN_Controls, Routes);
    // The address fields hold this text until Show_General_Network replaces it with a record's
    // values.
    for (const char* address : {"ipAdresse", "ipSubNet", "ipGateway"})
        Control<QLineEdit>(QString::fromLatin1(address))
            ->setText(QStringLiteral("255.255.255.255"));
    Control("chkVariante")->setFocus();
}

TMALLGEMEIN::~TMALLGEMEIN() {
    // A page created later may have taken over the pointer; destroying this one must not clear it
    // then.
    if (HWND_TMALLGEMEIN == this)
        HWND_TMALLGEMEIN = nullptr;
}

QWidget* TMALLGEMEIN_Show(QWidget* parent, qint32 /*modal*/, qint32 /*user_value*/) {
    // The page is built with parent as its host; the two unnamed parameters have no effect.
    return new TMALLGEMEIN(parent);
}

void TMALLGEMEIN::TMALLGEMEIN_TXTSTATION_EN_SETFOCUS() {
    Old_Station_Text = Control_Text(Control("txtStation"));
}

void TMALLGEMEIN::TMALLGEMEIN_TXTSTATION_EN_KILLFOCUS() {
    // Compares numbers and not texts, so "0012" changed to "12" does not count as a change. Once
    // shown, the button stays even if the old number is typed again, until Hide_Enter_Button is
    // called.
    if (Leading_Number(Control_Text(Control("txtStation"))) != Leading_Number(Old_Station_Text))
        Control("cmdEnter")->show();
}

void TMALLGEMEIN::TMALLGEMEIN_CMDENTER_BN_CLICKED() {
    // Only the consent is noted here: 1 after OK, 0 after any other answer. Neither the record nor
    // the typed number is touched.
    Station_Number_Change =
        Show_Message(Section(), Message(TMALLGEMEIN_Messages, 1), this) == Msg_Result::Ok ? 1 : 0;
}

void TMALLGEMEIN::TMALLGEMEIN_CBBETRIEBSART_CBN_SELCHANGE() {
    // While controls are being filled, a selection change is not the user's and must not write
    // into Current_Station or send the signal.
    if (Filling_Controls == 1)
        return;
    const qint32 mode = Control<QComboBox>("cbBetriebsart")->currentIndex();
    // Stored before the signal goes out, so that its receivers see the new mode. The handler of
    // chkVariante also takes the mode from Current_Station and not from the combo.
    Current_Station.Betriebsart = mode;
    const qint32 variant = Control<QAbstractButton>("chkVariante")->isChecked() ? 1 : 0;
    if (Ship_Mode(mode)) {
        Show_Variant_Box(true);
        emit Betriebsart_Chosen(1, variant);
    } else {
        Show_Variant_Box(false);
        // Outside the ship modes the variant is sent as 0 even if the box, now hidden, is still
        // checked.
        emit Betriebsart_Chosen(0, 0);
    }
    // Comes last, so events dispatched here meet the stored mode and a signal that has already
    // been sent.
    Pump_Messages();
}

void TMALLGEMEIN::TMALLGEMEIN_CHKVARIANTE_BN_CLICKED() {
    if (Filling_Controls == 1)
        return;
    const qint32 variant = Control<QAbstractButton>("chkVariante")->isChecked() ? 1 : 0;
    // The mode decides whether the box counts: in mode 2 with the box checked the signal carries 1
    // and 1, in mode 0 it carries 0 and 0.
    if (Ship_Mode(Current_Station.Betriebsart))
        emit Betriebsart_Chosen(1, variant);
    else
        emit Betriebsart_Chosen(0, 0);
}

void TMALLGEMEIN::TMALLGEMEIN_CMDINFO_BN_CLICKED() {
    // Events run while the dialog is open, and the page may be destroyed in that time. The
    // QPointer turns null then, and the label is left alone.
    const QPointer<TMALLGEMEIN> page(this);
    // The dialog closes only through its button, which keeps the texts in Current_Station.
    DXANLAGEINFO_Show(this, 1, 0);
    if (page)
        Control<QLabel>("lblSchaltplan")->setText(Get_Text(Current_Station.Kunde_Block.Schaltplan));
}

void Fill_TMALLGEMEIN_Lists() {
    if (!HWND_TMALLGEMEIN)
        return;
    // The order of entries matters here and in the lists below: fields bound as Combo_Index are
    // matched by row, so moving an entry would change what stored records mean.
    Fill("cbBetriebsart", Row_Texts(Betriebsart, 3));
    QStringList intervals;
    // Rows 0 to 9 are used, so Intervall_Array needs at least ten entries; the row in the list is
    // also the row in that array.
    for (int row = 0; row <= 9; ++row)
        intervals.append(QStringLiteral(" ") + QString::number(Intervall_Array.at(row)) +
                         QStringLiteral(" min"));
    Fill("cbMittelwertzeit", intervals);
    // The exception to the rule of rows: the record keeps the port's number, and Port_List
    // translates.
    Fill("cbComPort", Port_List_Names());
    QStringList bauds;
    // Rows 0 to 10 give eleven rates, each in the same row as in Baud_Array.
    for (int row = 0; row <= 10; ++row)
        bauds.append(QString::number(Baud_Array.at(row)));
    Fill("cbBaudrate", bauds);
    Fill("cbPCHandshake", Row_Texts(Handshake_Array));
    Fill("cbVerbindung", Row_Texts(Verbindung));
    Fill("cbTimeout", Numbers(1, 60, QStringLiteral(" sec")));
    Fill("cbFehlerzahl", Numbers(0, 15));
    Fill("cbAufbaudauer", Numbers(0, 120, QStringLiteral(" sec")));
    Fill("cbPause", Numbers(0, 15, QStringLiteral(" sec")));
    Fill("cbWahlwiederholung", Numbers(0, 15));
}

void Show_Info_Button() {
    // The button is built hidden, and this is where it becomes visible: with InHouse_Mode at 0 it
    // is hidden and disabled, with any other value shown and enabled.
    if (auto* info = General("cmdInfo")) {
        info->setEnabled(InHouse_Mode != 0);
        info->setVisible(InHouse_Mode != 0);
    }
}

void Hide_Enter_Button() {
    // Undoes the show made when the number field lost the focus with a changed number.
    if (auto* enter = General("cmdEnter"))
        enter->hide();
}

void Show_General_Identity(const StationRecord& record) {
    if (!HWND_TMALLGEMEIN)
        return;
    // Shows all the identity bindings, the station number included, although reading them back is
    // split over two functions.
    Show_Fields(*HWND_TMALLGEMEIN, Identity_Bindings, record);
    // The date has no binding, because it needs formatting. Read_General_Identity parses this
    // label again, so the label carries the value between showing and reading, to the second.
    General<QLabel>("lblLetzteKonfiguration")
        ->setText(
            Format_Date(record.Letzte_Konfiguration, QString::fromLatin1(Last_Configuration_Mask)));
    General<QLabel>("lblSchaltplan")->setText(Get_Text(record.Kunde_Block.Schaltplan));
}

void Show_General_Mode(StationRecord& record) {
    // Any value other than 0 becomes 1 in the caller's record itself, which is why it is taken by
    // non-const reference; a stored 5, for example, is 1 afterwards.
    if (record.Sensorvariante != 0)
        record.Sensorvariante = 1;
    if (HWND_TMALLGEMEIN)
        Show_Fields(*HWND_TMALLGEMEIN, Mode_Fields, record);
    // No dispatch while showing: a click that came half-way would act on half-shown pages.
    if (Ship_Mode(record.Betriebsart)) {
        Choose_Betriebsart(1, record.Sensorvariante != 0 ? 1 : 0);
        Show_Variant_Box(true);
    } else {
        // For other modes the signal carries variant 0, while the record keeps its own
        // Sensorvariante.
        Show_Variant_Box(false);
        Choose_Betriebsart(0, 0);
    }
}

void Show_General_Settings(const StationRecord& record) {
    if (!HWND_TMALLGEMEIN)
        return;
    Show_Fields(*HWND_TMALLGEMEIN, Setting_Fields, record);
    // The port is selected from the record's number between the two tables, as it has no binding
    // of its own.
    Select_Port(record.PC_Port);
    Show_Fields(*HWND_TMALLGEMEIN, Link_Fields, record);
}

void Show_General_Network(const StationRecord& record) {
    // Without a page nothing is shown, and the record is only read in either case.
    if (HWND_TMALLGEMEIN)
        Show_Fields(*HWND_TMALLGEMEIN, Network_Fields, record);
}

void Show_General_Host(const StationRecord& record) {
    if (HWND_TMALLGEMEIN)
        Show_Fields(*HWND_TMALLGEMEIN, Host_Fields, record);
}

void Refresh_Port_List(qint32 fallback) {
    Refresh_Port_Choice(General<QComboBox>("cbComPort"), fallback);
}

void Select_Port(qint32 number) {
    auto* ports = General<QComboBox>("cbComPort");
    if (!ports)
        return;
    // Port_List_Row works on the port table, while the combo may hold fewer entries. A row past
    // its end, say 5 in a list of 3, becomes -1 and clears the selection, after which Port_Chosen
    // gives false.
    const int selected = Port_List_Row(number);
    ports->setCurrentIndex(selected < ports->count() ? selected : -1);
}

bool Port_Chosen() {
    const auto* ports = General<QComboBox>("cbComPort");
    // False both without a page and with a cleared selection, so false alone does not tell the two
    // apart.
    return ports && ports->currentIndex() >= 0;
}

qint32 Chosen_Port(qint32 current) {
    const auto* ports = General<QComboBox>("cbComPort");
    const int entry = ports ? ports->currentIndex() : -1;
    // The row must lie within the table before it is used as an index. With no page or no
    // selection the entry is -1, and the caller's own number comes back unchanged.
    if (entry < 0 || entry > Port_List_Last || entry >= Port_List_Size)
        return current;
    return Port_List[entry].Number;
}

void Read_General_Number(StationRecord& record) {
    // Reads the first binding alone, which is txtStation. That entry has to stay first in
    // Identity_Bindings, because Read_General_Identity skips it by position.
    if (HWND_TMALLGEMEIN)
        Read_Fields(*HWND_TMALLGEMEIN, std::span(Identity_Bindings).first(1), record);
}

void Read_General_Identity(StationRecord& record) {
    if (!HWND_TMALLGEMEIN)
        return;
    // Leaves out the station number, so a caller can take over the identity without the number
    // typed in the field; Read_General_Number fetches that one.
    Read_Fields(*HWND_TMALLGEMEIN, std::span(Identity_Bindings).subspan(1), record);
    // Blanks in front would shift every position read below, so they go first.
    const QString date = Trim_Blanks(General<QLabel>("lblLetzteKonfiguration")->text());
    // The text has the day first, but the call takes year, month and day, then hour, minute and
    // second, so the positions run 7, 4, 1 before 13, 16, 19.
    record.Letzte_Konfiguration =
        Date_Serial_Time(Part(date, 7, 4), Part(date, 4, 2), Part(date, 1, 2), Part(date, 13, 2),
                         Part(date, 16, 2), Part(date, 19, 2));
}

void Read_General_Mode(StationRecord& record) {
    // Reads back what the controls hold, without the signal that Show_General_Mode sends.
    if (HWND_TMALLGEMEIN)
        Read_Fields(*HWND_TMALLGEMEIN, Mode_Fields, record);
}

void Read_General_Settings(StationRecord& record) {
    if (!HWND_TMALLGEMEIN)
        return;
    Read_Fields(*HWND_TMALLGEMEIN, Setting_Fields, record);
    // With no port selected the record gets Station_PC_Port, and not the number it held before.
    record.PC_Port = Chosen_Port(Station_PC_Port);
    Read_Fields(*HWND_TMALLGEMEIN, Link_Fields, record);
}

void Read_General_Network(StationRecord& record) {
    // Without a page the record keeps the values it came with, as in the other reading functions.
    if (HWND_TMALLGEMEIN)
        Read_Fields(*HWND_TMALLGEMEIN, Network_Fields, record);
}

void Read_General_Host(StationRecord& record) {
    // Fills only the PC's host and its two ports; the station's own addresses and ports come from
    // Read_General_Network.
    if (HWND_TMALLGEMEIN)
        Read_Fields(*HWND_TMALLGEMEIN, Host_Fields, record);
}
