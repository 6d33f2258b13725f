/*
 * Edits the ship settings of the global Current_Station: on-board computer, channels, wind
 * sensors, wind correction and tunnel. Binding tables tie the controls to StationRecord fields,
 * and the same merged table serves showing, reading and clearing, while locking uses the ship rows
 * alone. The sensor choice decides whether four of the wind rows are visible, both when a station
 * is shown and when the user changes it. The channel lists must be filled from outside before a
 * station is shown.
 */
#include "station/pages/tmschiff.h"

#include "forms/combo_items.h"
#include "forms/field_binding.h"
#include "platform/language_texts.h"
#include "records/station_record.h"
#include "station/pages/page_looks.h"
#include "station/station_messages.h"

#include <QAbstractButton>
#include <QComboBox>

// Null while no page exists. Most functions below then do nothing, but Reset_Temp_Schiff still
// clears the station itself.
TMSCHIFF* TMSCHIFF_Handle = nullptr;

namespace {

// Name and index do not always identify a control on this page: chkBordrechner, Label1 and Label2
// each exist in both FRAME1 and FRAME2. The frame entry in the control table tells them apart, and
// the bindings use the same distinction by writing FRAME1.chkBordrechner or FRAME2.chkBordrechner.
constexpr Form_Def TMSCHIFF_Page_Def{.form = "TMSCHIFF",
                                     .place = {0, 0, 934, 543},
                                     .help_context = 1108,
                                     .section = "TMSchiff",
                                     .background = System_Button_Face};

// clang-format off
constexpr Control_Def TMSCHIFF_Controls[] = {
    {1000, "chkDS", Kind::Check_Box, "Wind Correction Model aktiv", {656, 244, 213, 20}},
    {1001, "frmWindCorrection", Kind::Group_Box, " ZIVE", {644, 216, 274, 113}, {.style = Style::No_Key}},
    {1002, "Label16", Kind::Label, "Schiffstyp:", {656, 284, 80, 20}},
    {1003, "cbSchiffstyp", Kind::Combo, "", {746, 280, 158, 21}},
    {1004, "chkBRaktiv", Kind::Check_Box, "Bordrechner aktiv", {31, 38, 225, 20}},
    {1005, "chkBordrechner", Kind::Check_Box, "Redundanter Bordrechner", {31, 65, 164, 20}, {.frame = "FRAME1"}},
    {1006, "cbBordrechnerCOM", Kind::Combo, "", {178, 94, 82, 21}},
    {1007, "cbBordrechnerCOM", Kind::Combo, "", {466, 95, 82, 21}, {.index = 1}},
    {1008, "cbSchiffKanal", Kind::Combo, "", {267, 123, 284, 21}},
    {1009, "cbSchiffKanal", Kind::Combo, "", {267, 150, 284, 21}, {.index = 1}},
    {1010, "cbSchiffKanal", Kind::Combo, "", {267, 176, 284, 21}, {.index = 2}},
    {1011, "cbFunktionsart", Kind::Combo, "", {272, 245, 282, 21}},
    {1012, "cbSchiffWind", Kind::Combo, "", {270, 270, 284, 21}},
    {1013, "cbSchiffWind", Kind::Combo, "", {270, 294, 284, 21}, {.index = 1}},
    {1014, "cbSchiffWind", Kind::Combo, "", {270, 319, 284, 21}, {.index = 2}},
    {1015, "cbSchiffWind", Kind::Combo, "", {270, 343, 284, 21}, {.index = 3}},
    {1016, "cbSchiffWind", Kind::Combo, "", {270, 368, 284, 21}, {.index = 4}},
    {1017, "cbSchiffWind", Kind::Combo, "", {270, 393, 284, 21}, {.index = 5}},
    {1018, "cbSchiffWind", Kind::Combo, "", {270, 419, 284, 21}, {.index = 6}},
    {1019, "cbSchiffWind", Kind::Combo, "", {270, 443, 284, 21}, {.index = 7}},
    {1020, "chkTunnel", Kind::Check_Box, "Tunnel aktiv", {657, 33, 246, 20}},
    {1021, "chkBordrechner", Kind::Check_Box, "Redundanter Bordrechner", {657, 60, 164, 20}, {.frame = "FRAME2"}},
    {1022, "cbTunnelCOM0", Kind::Combo, "", {804, 89, 82, 21}},
    {1023, "cbTunnelCOM1", Kind::Combo, "", {805, 115, 82, 21}},
    {1024, "cbTunnelCOM2", Kind::Combo, "", {805, 140, 82, 21}},
    {1025, "cmdErasePage", Kind::Button, "Alle Schiffseinstellungen löschen", {754, 474, 136, 51}},
    {1026, "Label1", Kind::Label, "Hauptrechner:", {659, 88, 107, 20}, {.frame = "FRAME2"}},
    {1027, "Label15", Kind::Label, "Tunnel Port:", {659, 143, 108, 20}},
    {1028, "Label2", Kind::Label, "Rechner 2:", {659, 115, 108, 20}, {.frame = "FRAME2"}},
    {1029, "Label12", Kind::Label, "True Wind        Windrichtung", {34, 419, 226, 20}},
    {1030, "Label11", Kind::Label, "Funktionsart:", {34, 246, 226, 20}},
    {1031, "FRAME2", Kind::Group_Box, "Bordrechner Tunnel", {644, 10, 274, 197}},
    {1032, "Label7", Kind::Label, "True Wind        Windgeschwindigkeit", {34, 443, 226, 20}, {.index = 1, .key = "Label7_1"}},
    {1033, "Label8", Kind::Label, "Verssel Heading", {31, 123, 226, 20}},
    {1034, "lblInfo", Kind::Label, "Bei der Betriebsart Standard ist diese Maske deaktiviert!", {8, 488, 732, 32}, {.style = Style::Hidden | Style::Centre, .look = Mode_Banner}},
    {1035, "Label10", Kind::Label, "Verssel Speed", {31, 176, 226, 20}},
    {1036, "Label9", Kind::Label, "Verssel  Course", {31, 150, 226, 20}},
    {1037, "FRAME3", Kind::Group_Box, "Backbord-/Steuerbord    /  True Wind", {15, 218, 618, 255}},
    {1038, "Label4", Kind::Label, "STB Windgeschwindigkeit", {34, 345, 226, 20}, {.index = 1, .key = "Label4_1"}},
    {1039, "Label5", Kind::Label, "STB Windrichtung", {34, 320, 226, 20}},
    {1040, "Label7", Kind::Label, "PT/STB Windgeschwindigkeit", {34, 395, 226, 20}, {.key = "Label7_0"}},
    {1041, "Label6", Kind::Label, "PT/STB Windrichtung", {34, 371, 226, 20}},
    {1042, "Label4", Kind::Label, "PT Windgeschwindigkeit", {34, 295, 226, 20}, {.key = "Label4_0"}},
    {1043, "Label3", Kind::Label, "PT Windrichtung", {34, 270, 226, 20}},
    {1044, "Label2", Kind::Label, "Rechner 2:", {337, 95, 108, 20}, {.frame = "FRAME1"}},
    {1045, "Label1", Kind::Label, "Hauptrechner:", {33, 93, 107, 20}, {.frame = "FRAME1"}},
    {1046, "FRAME1", Kind::Group_Box, "Bordrechner", {15, 10, 618, 197}},
};
// clang-format on

// The page's fields of the station outside the tunnel frame: the mode rule locks and frees them.
// clang-format off
constexpr Field_Binding Ship_Fields[] = {
    {"FRAME1.chkBordrechner", 0, Binding_Kind::Check, RECORD_FIELD(StationRecord, Bordrechner_Redundant)},
    {"cbBordrechnerCOM", 0, Binding_Kind::Combo_Index, RECORD_FIELD(StationRecord, Bordrechner_COM)},
    {"cbBordrechnerCOM", 1, Binding_Kind::Combo_Index, RECORD_FIELD(StationRecord, Rechner2_COM)},
    {"cbSchiffKanal", 0, Binding_Kind::Combo_Index, RECORD_FIELD(StationRecord, Heading_Kanal)},
    {"cbSchiffKanal", 2, Binding_Kind::Combo_Index, RECORD_FIELD(StationRecord, Speed_Kanal)},
    {"cbSchiffKanal", 1, Binding_Kind::Combo_Index, RECORD_FIELD(StationRecord, Course_Kanal)},
    {"chkBRaktiv", 0, Binding_Kind::Check, RECORD_FIELD(StationRecord, Bordrechner_Aktiv)},
    // Before the wind lists: its change handler resets the lists that one sensor lacks.
    {"cbFunktionsart", 0, Binding_Kind::Combo_Index, RECORD_FIELD(StationRecord, Funktionsart)},
    {"cbSchiffWind", 0, Binding_Kind::Combo_Index, RECORD_FIELD(StationRecord, PT_WR_Kanal)},
    {"cbSchiffWind", 1, Binding_Kind::Combo_Index, RECORD_FIELD(StationRecord, PT_WG_Kanal)},
    {"cbSchiffWind", 2, Binding_Kind::Combo_Index, RECORD_FIELD(StationRecord, STB_WR_Kanal)},
    {"cbSchiffWind", 3, Binding_Kind::Combo_Index, RECORD_FIELD(StationRecord, STB_WG_Kanal)},
    {"cbSchiffWind", 6, Binding_Kind::Combo_Index, RECORD_FIELD(StationRecord, TrueWind_WR_Kanal)},
    {"cbSchiffWind", 7, Binding_Kind::Combo_Index, RECORD_FIELD(StationRecord, TrueWind_WG_Kanal)},
    {"cbSchiffWind", 4, Binding_Kind::Combo_Index, RECORD_FIELD(StationRecord, PTSTB_WR_Kanal)},
    {"cbSchiffWind", 5, Binding_Kind::Combo_Index, RECORD_FIELD(StationRecord, PTSTB_WG_Kanal)},
    {"chkDS", 0, Binding_Kind::Check, RECORD_FIELD(StationRecord, Wind_Correction)},
    {"cbSchiffstyp", 0, Binding_Kind::Combo_Index, RECORD_FIELD(StationRecord, Schiffstyp)},
};

// The tunnel frame's fields, which the mode rule never locks.
constexpr Field_Binding Tunnel_Fields[] = {
    {"chkTunnel", 0, Binding_Kind::Check, RECORD_FIELD(StationRecord, Tunnel_Aktiv)},
    {"FRAME2.chkBordrechner", 0, Binding_Kind::Check, RECORD_FIELD(StationRecord, Tunnel_Redundant)},
    {cbTunnelCOM[0], 0, Binding_Kind::Combo_Index, RECORD_FIELD(StationRecord, Tunnel_Hauptrechner_COM)},
    {cbTunnelCOM[1], 0, Binding_Kind::Combo_Index, RECORD_FIELD(StationRecord, Tunnel_Rechner2_COM)},
    {cbTunnelCOM[2], 0, Binding_Kind::Combo_Index, RECORD_FIELD(StationRecord, Tunnel_Port_COM)},
};
// clang-format on

// The page's whole field list: shown, read, cleared and copied together.
constexpr auto Page_Fields = Binding_Rows([](auto add) {
    // Ship rows are added first and in table order, which keeps cbFunktionsart ahead of the wind
    // lists in the merged table as well.
    for (const Field_Binding& row : Ship_Fields)
        add(row);
    // Because the tunnel rows are included, erasing the page and leaving the ship modes clear them
    // too, although the lock leaves them alone.
    for (const Field_Binding& row : Tunnel_Fields)
        add(row);
});

// The rows that only two wind sensors have: STB and PT/STB, label and list.
constexpr int Two_Sensor_Lists[] = {2, 3, 4, 5};
// The index is needed because some label names occur twice with different roles.
struct Label_Ref {
    const char* name;
    int index;
};
// Label4 is listed with index 1 (STB speed) but Label7 with index 0 (PT/STB speed). Their twins,
// the PT speed and the True Wind speed, stay visible with one sensor, just as wind lists 0, 1, 6
// and 7 do.
constexpr Label_Ref Two_Sensor_Labels[] = {
    {"Label5", 0}, {"Label4", 1}, {"Label6", 0}, {"Label7", 0}};

// The bindings store the position, not the text: "---" is 0 and "COM3:" is 3. Lists that spell a
// port differently must therefore keep the same order.
constexpr const char* Ports[] = {"---", "COM1:", "COM2:", "COM3:", "COM4:", "COM5:"};

// The erase handler finds the question by its number, 49, so the two must be changed together.
constexpr Message_Def TMSCHIFF_Messages[] = {
    {49, "Wollen Sie wirklich alle Schiffseinstellungen auf dieser Seite löschen?",
     Msg_Buttons::Yes_No, Msg_Icon::Question, Msg_Kind::Plain, Msg_Result::No},
};

// The order of the items fixes the index each one gets, and with it the value that a Combo_Index
// binding stores.
void Fill(QComboBox* list, std::initializer_list<const char*> items) {
    QStringList texts;
    for (const char* item : items)
        texts.append(QString::fromUtf8(item));
    Set_Combo_Items(list, texts);
}

// Uses the handle without testing it, so callers must have made sure that a page exists.
QComboBox* TMSCHIFF_List(const char* name, int index = 0) {
    return TMSCHIFF_Handle->Control<QComboBox>(QString::fromLatin1(name), index);
}

} // namespace

const Route<TMSCHIFF> TMSCHIFF::Routes[] = {
    {"cmdErasePage", Event::Clicked, &TMSCHIFF::TMSCHIFF_CMDERASEPAGE_BN_CLICKED},
    {"cbFunktionsart", Event::Sel_Change, &TMSCHIFF::TMSCHIFF_CBFUNKTIONSART_CBN_SELCHANGE},
};

TMSCHIFF::TMSCHIFF(QWidget* host) : Page(host, TMSCHIFF_Page_Def) {
    // Set before the lists are filled: a selection change of cbFunktionsart leads to
    // Enable_Schiff_Controls, which reaches the page only through this handle.
    TMSCHIFF_Handle = this;
    Build(this, TMSCHIFF_Controls, Routes);
    Fill_Lists();
    Control("chkDS")->setFocus();
}

TMSCHIFF::~TMSCHIFF() {
    // A newer page may have taken over the handle; only the page it still names may clear it.
    if (TMSCHIFF_Handle == this)
        TMSCHIFF_Handle = nullptr;
}

QWidget* TMSCHIFF_Show(QWidget* parent, qint32 /*modal*/, qint32 /*user_value*/) {
    return new TMSCHIFF(parent);
}

// The items as the logger's installations name them; some ports lack their colon.
void TMSCHIFF::Fill_Lists() {
    // The position is saved as Schiffstyp, so "PV with Mast" is 3. Inserting a type in the middle
    // would change the meaning of stations already saved.
    Fill(Control<QComboBox>(QStringLiteral("cbSchiffstyp")),
         {"---", "LCF", "LPD2", "PV with Mast", "PV without Mast", "JSS", "LPD1"});
    Fill(Control<QComboBox>(QStringLiteral("cbBordrechnerCOM"), 0),
         {Ports[0], Ports[1], Ports[2], Ports[3], Ports[4], Ports[5]});
    Fill(Control<QComboBox>(QStringLiteral("cbBordrechnerCOM"), 1),
         {"---", "COM1:", "COM2:", "COM3", "COM4", "COM5"});
    Fill(Control<QComboBox>(QString::fromLatin1(cbTunnelCOM[0])),
         {"---", "COM1:", "COM2:", "COM3:", "COM4", "COM5:"});
    // Covers the second and third tunnel list; the first has its own spelling above.
    for (int t = 1; t < 3; ++t)
        Fill(Control<QComboBox>(QString::fromLatin1(cbTunnelCOM[t])),
             {Ports[0], Ports[1], Ports[2], Ports[3], Ports[4], Ports[5]});
    // Enable_Schiff_Controls relies on this order: index 0 means one sensor, index 1 two.
    Fill(Control<QComboBox>(QStringLiteral("cbFunktionsart")), {"1   Sensor", "2   Sensor"});
}

void TMSCHIFF::TMSCHIFF_CMDERASEPAGE_BN_CLICKED() {
    // Anything but a Yes leaves both station and page as they are.
    if (Show_Message(Station_Section, Message(TMSCHIFF_Messages, 49), this) == Msg_Result::Yes)
        Reset_Temp_Schiff();
}

void TMSCHIFF::TMSCHIFF_CBFUNKTIONSART_CBN_SELCHANGE() {
    Enable_Schiff_Controls(Control<QComboBox>(QStringLiteral("cbFunktionsart"))->currentIndex());
}

// Adds no leading item of its own, unlike the lists of the switching outputs. Position 0 of the
// given items is what the two-sensor lists fall back to when one sensor is chosen.
void Fill_Schiff_Kanal(const QStringList& items) {
    if (!TMSCHIFF_Handle)
        return;
    for (int i = 0; i < 3; ++i)
        Refill_Combo_Items(TMSCHIFF_List("cbSchiffKanal", i), items);
    for (int i = 0; i < Schiff_Wind_Lists; ++i)
        Refill_Combo_Items(TMSCHIFF_List("cbSchiffWind", i), items);
}

namespace {

void Show_Ship_Fields() {
    if (!TMSCHIFF_Handle)
        return;
    const StationRecord& station = Current_Station;
    Show_Fields(*TMSCHIFF_Handle, Page_Fields, station);
}

} // namespace

// The sensor rule is applied explicitly after the fields, since a combo box set to the index it
// already has reports no change, and the rows would then keep the visibility of the previous
// station.
void Show_Temp_Schiff() {
    Show_Ship_Fields();
    Enable_Schiff_Controls(Current_Station.Funktionsart);
}

void Read_Temp_Schiff() {
    Read_Schiff_Fields(Current_Station);
}

// Takes the target as a parameter, so the page's input can be collected into a record other than
// Current_Station. Without a page the record is left unchanged.
void Read_Schiff_Fields(StationRecord& record) {
    if (TMSCHIFF_Handle)
        Read_Fields(*TMSCHIFF_Handle, Page_Fields, record);
}

void Reset_Temp_Schiff() {
    StationRecord& station = Current_Station;
    // Clears the station first and then redraws from it, so page and record agree afterwards.
    // Fields without a row in Page_Fields are not touched.
    Clear_Fields(Page_Fields, station);
    Show_Ship_Fields();
}

// Shows or hides the rows that need a second sensor. Any value but 0 and 1 is ignored, including
// the -1 that a combo box reports when nothing is selected, so the rows then stay as they were.
void Enable_Schiff_Controls(qint32 funktionsart) {
    if (!TMSCHIFF_Handle || (funktionsart != 0 && funktionsart != 1))
        return;
    const bool two = funktionsart == 1;
    for (const Label_Ref& label : Two_Sensor_Labels)
        TMSCHIFF_Handle->Control(QString::fromLatin1(label.name), label.index)->setVisible(two);
    for (int i : Two_Sensor_Lists) {
        QComboBox* list = TMSCHIFF_List("cbSchiffWind", i);
        // Hidden rows must not keep a channel that the user can no longer see. If the list for STB
        // direction stands on 7 and the choice changes to one sensor, it drops to 0, the next read
        // stores 0, and going back to two sensors does not restore the 7.
        if (!two)
            list->setCurrentIndex(0);
        list->setVisible(two);
        list->setEnabled(two);
    }
}

// Works on Ship_Fields rather than Page_Fields, which is what keeps the tunnel usable in each
// mode. The two-sensor lists are among these rows, so with one sensor it is their being hidden
// that keeps them out of reach.
void Enable_Schiff_Page(qint32 on) {
    if (TMSCHIFF_Handle)
        Enable_Fields(*TMSCHIFF_Handle, Ship_Fields, on != 0);
}

void Set_Schiff_Mode(bool ship) {
    // Leaving the ship modes discards the page's settings in Current_Station without a question;
    // switching back does not bring them back.
    if (!ship)
        Reset_Temp_Schiff();
    // Comes last because redrawing can run the sensor rule, which also sets the enabled state of
    // wind lists 2 to 5; the lock has to have the final word.
    Enable_Schiff_Page(ship ? 1 : 0);
}

void Show_Schiff_Info(bool ship) {
    // The condition is the reverse of the switching-output pages: this page is the one in use in
    // the ship modes, so its info appears in the others.
    if (TMSCHIFF_Handle)
        TMSCHIFF_Handle->Control(QStringLiteral("lblInfo"))->setVisible(!ship);
}
