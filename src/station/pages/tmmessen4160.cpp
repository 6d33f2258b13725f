/*
 * Builds the station window's tab for channels S41 to S60 from a constant control table and moves
 * the two wind pairs between its frame and a StationRecord. Sensor and details events go straight
 * on to Channel_Page, which is told in the constructor where these rows start. The wind side works
 * through free functions and global pointers, which the constructor sets once Build has made the
 * controls. The record stores list positions, so the method lists and the channel lists must be
 * filled before Show_Wind_Pairs selects in them. Read_Wind_Pairs goes the other way and falls back
 * on Current_Station when there is no page.
 */
#include "station/pages/tmmessen4160.h"

#include "forms/combo_items.h"
#include "forms/field_binding.h"
#include "station/channel_items.h"
#include "station/pages/channel_page_table.h"
#include "tables/processing_vocabulary.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>

// A plain pointer that does not clear itself: the constructor sets it and the destructor has to
// reset it. Show_Wind_Pairs and Read_Wind_Pairs test it to learn whether there is a page to work
// on.
TMMESSEN4160* TMMESSEN4160_Handle = nullptr;
// A QPointer turns null by itself when its widget is destroyed, so the destructor has nothing to
// do for these ten. They point at controls of the page built last.
QPointer<QAbstractButton> chkWGleiDu1;
QPointer<QAbstractButton> chkWGleiDu2;
// WR and WG match the labels beside the lists, Windrichtung (wind direction) and
// Windgeschwindigkeit (wind speed); the final digit is the sensor pair.
QPointer<QComboBox> cbWindKanalWR1;
QPointer<QComboBox> cbWindKanalWR2;
QPointer<QComboBox> cbWindKanalWG1;
QPointer<QComboBox> cbWindKanalWG2;
// The calculation method of the same four quantities. Their items do not depend on the channel
// tables, so they are filled apart from the channel lists above.
QPointer<QComboBox> cbBerechnungsartWR1;
QPointer<QComboBox> cbBerechnungsartWR2;
QPointer<QComboBox> cbBerechnungsartWG1;
QPointer<QComboBox> cbBerechnungsartWG2;

namespace {

using namespace channel_page;

// The controls below are placed by hand in this 970 by 588 area. Channel row n lies at y = 29 + 25
// * n, so row 0 (S41) is at 29 and row 19 (S60) at 29 + 475 = 504. In the wind frame the second
// pair repeats the first 164 lower, for example the check boxes at 30 and 194. Controls inside the
// frame use page coordinates, not coordinates relative to the group box: x = 512 lies right of the
// frame's left edge at 492.
constexpr Form_Def TMMESSEN4160_Page_Def{.form = "TMMESSEN4160",
                                         .caption = "Form1",
                                         .place = {0, 0, 970, 588},
                                         .help_context = 1103,
                                         .background = System_Button_Face};

// clang-format off
constexpr Control_Def TMMESSEN4160_Controls[] = {
    {1000, "lblKanal", Kind::Label, "S41", {4, 29, 29, 20}, {.style = Channel_Label, .look = Serial_Class}},
    {1001, "lblKanal", Kind::Label, "S42", {4, 54, 28, 20}, {.style = Channel_Label, .index = 1, .look = Serial_Class}},
    {1002, "lblKanal", Kind::Label, "S43", {4, 79, 29, 20}, {.style = Channel_Label, .index = 2, .look = Serial_Class}},
    {1003, "lblKanal", Kind::Label, "S44", {4, 104, 29, 20}, {.style = Channel_Label, .index = 3, .look = Serial_Class}},
    {1004, "lblKanal", Kind::Label, "S45", {4, 129, 29, 20}, {.style = Channel_Label, .index = 4, .look = Serial_Class}},
    {1005, "lblKanal", Kind::Label, "S46", {4, 154, 29, 20}, {.style = Channel_Label, .index = 5, .look = Serial_Class}},
    {1006, "lblKanal", Kind::Label, "S47", {4, 179, 29, 20}, {.style = Channel_Label, .index = 6, .look = Serial_Class}},
    {1007, "lblKanal", Kind::Label, "S48", {4, 204, 29, 20}, {.style = Channel_Label, .index = 7, .look = Serial_Class}},
    {1008, "lblKanal", Kind::Label, "S49", {4, 229, 29, 20}, {.style = Channel_Label, .index = 8, .look = Serial_Class}},
    {1009, "lblKanal", Kind::Label, "S50", {4, 254, 29, 20}, {.style = Channel_Label, .index = 9, .look = Serial_Class}},
    {1010, "lblKanal", Kind::Label, "S51", {4, 279, 29, 20}, {.style = Channel_Label, .index = 10, .look = Serial_Class}},
    {1011, "lblKanal", Kind::Label, "S52", {4, 304, 29, 20}, {.style = Channel_Label, .index = 11, .look = Serial_Class}},
    {1012, "lblKanal", Kind::Label, "S53", {4, 329, 29, 20}, {.style = Channel_Label, .index = 12, .look = Serial_Class}},
    {1013, "lblKanal", Kind::Label, "S54", {4, 354, 29, 20}, {.style = Channel_Label, .index = 13, .look = Serial_Class}},
    {1014, "lblKanal", Kind::Label, "S55", {4, 379, 29, 20}, {.style = Channel_Label, .index = 14, .look = Serial_Class}},
    {1015, "lblKanal", Kind::Label, "S56", {4, 404, 29, 20}, {.style = Channel_Label, .index = 15, .look = Serial_Class}},
    {1016, "lblKanal", Kind::Label, "S57", {4, 429, 29, 20}, {.style = Channel_Label, .index = 16, .look = Serial_Class}},
    {1017, "lblKanal", Kind::Label, "S58", {4, 454, 29, 20}, {.style = Channel_Label, .index = 17, .look = Serial_Class}},
    {1018, "lblKanal", Kind::Label, "S59", {4, 479, 29, 20}, {.style = Channel_Label, .index = 18, .look = Serial_Class}},
    {1019, "lblKanal", Kind::Label, "S60", {4, 504, 29, 20}, {.style = Channel_Label, .index = 19, .look = Serial_Class}},
    {1020, "Label2", Kind::Label, "Sensor", {40, 4, 252, 20}, {.look = Window_Text_On_Face}},
    {1021, "cbSensor", Kind::Combo, "", {40, 29, 253, 20}, {.look = Window_Text_On_Window}},
    {1022, "cmdDetails", Kind::Button, ">>>", {435, 29, 51, 20}, {.style = Style::No_Key}},
    {1023, "cbSensor", Kind::Combo, "", {40, 54, 253, 20}, {.index = 1, .look = Window_Text_On_Window}},
    {1024, "cmdDetails", Kind::Button, ">>>", {435, 54, 51, 20}, {.style = Style::No_Key, .index = 1}},
    {1025, "cbSensor", Kind::Combo, "", {40, 79, 253, 20}, {.index = 2, .look = Window_Text_On_Window}},
    {1026, "cmdDetails", Kind::Button, ">>>", {435, 79, 51, 20}, {.style = Style::No_Key, .index = 2}},
    {1027, "cbSensor", Kind::Combo, "", {40, 104, 253, 20}, {.index = 3, .look = Window_Text_On_Window}},
    {1028, "cmdDetails", Kind::Button, ">>>", {435, 104, 51, 20}, {.style = Style::No_Key, .index = 3}},
    {1029, "cbSensor", Kind::Combo, "", {40, 129, 253, 20}, {.index = 4, .look = Window_Text_On_Window}},
    {1030, "cmdDetails", Kind::Button, ">>>", {435, 129, 51, 20}, {.style = Style::No_Key, .index = 4}},
    {1031, "cbSensor", Kind::Combo, "", {40, 154, 253, 20}, {.index = 5, .look = Window_Text_On_Window}},
    {1032, "cmdDetails", Kind::Button, ">>>", {435, 154, 51, 20}, {.style = Style::No_Key, .index = 5}},
    {1033, "cbSensor", Kind::Combo, "", {40, 179, 253, 20}, {.index = 6, .look = Window_Text_On_Window}},
    {1034, "cmdDetails", Kind::Button, ">>>", {435, 179, 51, 20}, {.style = Style::No_Key, .index = 6}},
    {1035, "cbSensor", Kind::Combo, "", {40, 204, 253, 20}, {.index = 7, .look = Window_Text_On_Window}},
    {1036, "cmdDetails", Kind::Button, ">>>", {435, 204, 51, 20}, {.style = Style::No_Key, .index = 7}},
    {1037, "cbSensor", Kind::Combo, "", {40, 229, 253, 20}, {.index = 8, .look = Window_Text_On_Window}},
    {1038, "cmdDetails", Kind::Button, ">>>", {435, 229, 51, 20}, {.style = Style::No_Key, .index = 8}},
    {1039, "cbSensor", Kind::Combo, "", {40, 254, 253, 20}, {.index = 9, .look = Window_Text_On_Window}},
    {1040, "cmdDetails", Kind::Button, ">>>", {435, 254, 51, 20}, {.style = Style::No_Key, .index = 9}},
    {1041, "cbSensor", Kind::Combo, "", {40, 279, 253, 20}, {.index = 10, .look = Window_Text_On_Window}},
    {1042, "cmdDetails", Kind::Button, ">>>", {435, 279, 51, 20}, {.style = Style::No_Key, .index = 10}},
    {1043, "cbSensor", Kind::Combo, "", {40, 304, 253, 20}, {.index = 11, .look = Window_Text_On_Window}},
    {1044, "cmdDetails", Kind::Button, ">>>", {435, 304, 51, 20}, {.style = Style::No_Key, .index = 11}},
    {1045, "cbSensor", Kind::Combo, "", {40, 329, 253, 20}, {.index = 12, .look = Window_Text_On_Window}},
    {1046, "cmdDetails", Kind::Button, ">>>", {435, 329, 51, 20}, {.style = Style::No_Key, .index = 12}},
    {1047, "cbSensor", Kind::Combo, "", {40, 354, 253, 20}, {.index = 13, .look = Window_Text_On_Window}},
    {1048, "cmdDetails", Kind::Button, ">>>", {435, 354, 51, 20}, {.style = Style::No_Key, .index = 13}},
    {1049, "cbSensor", Kind::Combo, "", {40, 379, 253, 20}, {.index = 14, .look = Window_Text_On_Window}},
    {1050, "cmdDetails", Kind::Button, ">>>", {435, 379, 51, 20}, {.style = Style::No_Key, .index = 14}},
    {1051, "cbSensor", Kind::Combo, "", {40, 404, 253, 20}, {.index = 15, .look = Window_Text_On_Window}},
    {1052, "cmdDetails", Kind::Button, ">>>", {435, 404, 51, 20}, {.style = Style::No_Key, .index = 15}},
    {1053, "cbSensor", Kind::Combo, "", {40, 429, 253, 20}, {.index = 16, .look = Window_Text_On_Window}},
    {1054, "cmdDetails", Kind::Button, ">>>", {435, 429, 51, 20}, {.style = Style::No_Key, .index = 16}},
    {1055, "cbSensor", Kind::Combo, "", {40, 454, 253, 20}, {.index = 17, .look = Window_Text_On_Window}},
    {1056, "cmdDetails", Kind::Button, ">>>", {435, 454, 51, 20}, {.style = Style::No_Key, .index = 17}},
    {1057, "cbSensor", Kind::Combo, "", {40, 479, 253, 20}, {.index = 18, .look = Window_Text_On_Window}},
    {1058, "cmdDetails", Kind::Button, ">>>", {435, 479, 51, 20}, {.style = Style::No_Key, .index = 18}},
    {1059, "cbSensor", Kind::Combo, "", {40, 504, 253, 20}, {.index = 19, .look = Window_Text_On_Window}},
    {1060, "cmdDetails", Kind::Button, ">>>", {435, 504, 51, 20}, {.style = Style::No_Key, .index = 19}},
    {1061, "chkWGleiDu1", Kind::Check_Box, "Gleitende Winddaten Sensor-Paar 1 aktiv", {512, 30, 273, 21}, {.look = Window_Text_On_Face}},
    {1062, "cbWindKanalWR1", Kind::Combo, "", {672, 59, 280, 21}, {.look = Window_Text_On_Window}},
    {1063, "cbWindKanalWG1", Kind::Combo, "", {672, 86, 280, 21}, {.look = Window_Text_On_Window}},
    {1064, "cbBerechnungsartWR1", Kind::Combo, "", {672, 113, 280, 21}, {.look = Window_Text_On_Window}},
    {1065, "cbBerechnungsartWG1", Kind::Combo, "", {672, 138, 280, 21}, {.look = Window_Text_On_Window}},
    {1066, "chkWGleiDu2", Kind::Check_Box, "Gleitende Winddaten Sensor-Paar 2 aktiv", {512, 194, 273, 21}, {.look = Window_Text_On_Face}},
    {1067, "cbWindKanalWR2", Kind::Combo, "", {672, 223, 280, 21}, {.look = Window_Text_On_Window}},
    {1068, "cbWindKanalWG2", Kind::Combo, "", {672, 250, 280, 21}, {.look = Window_Text_On_Window}},
    {1069, "cbBerechnungsartWR2", Kind::Combo, "", {672, 277, 280, 21}, {.look = Window_Text_On_Window}},
    {1070, "cbBerechnungsartWG2", Kind::Combo, "", {672, 302, 280, 21}, {.look = Window_Text_On_Window}},
    {1071, "Label1", Kind::Label, "Windrichtung:", {524, 59, 141, 21}, {.look = Window_Text_On_Face}},
    {1072, "Label3", Kind::Label, "Windgeschwindigkeit:", {524, 88, 144, 21}, {.look = Window_Text_On_Face}},
    {1073, "Label4", Kind::Label, "Berechnungsart WR:", {524, 114, 140, 21}, {.look = Window_Text_On_Face}},
    {1074, "Label5", Kind::Label, "Berechnungsart WG:", {524, 140, 141, 21}, {.look = Window_Text_On_Face}},
    {1075, "Label1", Kind::Label, "Windrichtung:", {524, 223, 141, 21}, {.index = 1, .look = Window_Text_On_Face}},
    {1076, "Label3", Kind::Label, "Windgeschwindigkeit:", {524, 252, 144, 21}, {.index = 1, .look = Window_Text_On_Face}},
    {1077, "Label4", Kind::Label, "Berechnungsart WR:", {524, 278, 140, 21}, {.index = 1, .look = Window_Text_On_Face}},
    {1078, "Label5", Kind::Label, "Berechnungsart WG:", {524, 304, 141, 21}, {.index = 1, .look = Window_Text_On_Face}},
    {1079, "frmGleiDu", Kind::Group_Box, "Gleitende Mittelwerte Wind", {492, 5, 466, 352}, {.look = Window_Text_On_Face}},
    {1080, "lblLCD", Kind::Label, "", {298, 29, 127, 20}, {.style = Style::Sunken | Style::No_Key, .look = Window_Text_On_Face}},
    {1081, "lblLCD", Kind::Label, "", {298, 54, 127, 20}, {.style = Style::Sunken | Style::No_Key, .index = 1, .look = Window_Text_On_Face}},
    {1082, "lblLCD", Kind::Label, "", {298, 79, 127, 20}, {.style = Style::Sunken | Style::No_Key, .index = 2, .look = Window_Text_On_Face}},
    {1083, "lblLCD", Kind::Label, "", {298, 104, 127, 20}, {.style = Style::Sunken | Style::No_Key, .index = 3, .look = Window_Text_On_Face}},
    {1084, "lblLCD", Kind::Label, "", {298, 129, 127, 20}, {.style = Style::Sunken | Style::No_Key, .index = 4, .look = Window_Text_On_Face}},
    {1085, "lblLCD", Kind::Label, "", {298, 154, 127, 20}, {.style = Style::Sunken | Style::No_Key, .index = 5, .look = Window_Text_On_Face}},
    {1086, "lblLCD", Kind::Label, "", {298, 179, 127, 20}, {.style = Style::Sunken | Style::No_Key, .index = 6, .look = Window_Text_On_Face}},
    {1087, "lblLCD", Kind::Label, "", {298, 204, 127, 20}, {.style = Style::Sunken | Style::No_Key, .index = 7, .look = Window_Text_On_Face}},
    {1088, "lblLCD", Kind::Label, "", {298, 229, 127, 20}, {.style = Style::Sunken | Style::No_Key, .index = 8, .look = Window_Text_On_Face}},
    {1089, "lblLCD", Kind::Label, "", {298, 254, 127, 20}, {.style = Style::Sunken | Style::No_Key, .index = 9, .look = Window_Text_On_Face}},
    {1090, "lblLCD", Kind::Label, "", {298, 279, 127, 20}, {.style = Style::Sunken | Style::No_Key, .index = 10, .look = Window_Text_On_Face}},
    {1091, "lblLCD", Kind::Label, "", {298, 304, 127, 20}, {.style = Style::Sunken | Style::No_Key, .index = 11, .look = Window_Text_On_Face}},
    {1092, "lblLCD", Kind::Label, "", {298, 329, 127, 20}, {.style = Style::Sunken | Style::No_Key, .index = 12, .look = Window_Text_On_Face}},
    {1093, "lblLCD", Kind::Label, "", {298, 354, 127, 20}, {.style = Style::Sunken | Style::No_Key, .index = 13, .look = Window_Text_On_Face}},
    {1094, "lblLCD", Kind::Label, "", {298, 379, 127, 20}, {.style = Style::Sunken | Style::No_Key, .index = 14, .look = Window_Text_On_Face}},
    {1095, "lblLCD", Kind::Label, "", {298, 404, 127, 20}, {.style = Style::Sunken | Style::No_Key, .index = 15, .look = Window_Text_On_Face}},
    {1096, "lblLCD", Kind::Label, "", {298, 429, 127, 20}, {.style = Style::Sunken | Style::No_Key, .index = 16, .look = Window_Text_On_Face}},
    {1097, "lblLCD", Kind::Label, "", {298, 454, 127, 20}, {.style = Style::Sunken | Style::No_Key, .index = 17, .look = Window_Text_On_Face}},
    {1098, "lblLCD", Kind::Label, "", {298, 479, 127, 20}, {.style = Style::Sunken | Style::No_Key, .index = 18, .look = Window_Text_On_Face}},
    {1099, "lblLCD", Kind::Label, "", {298, 504, 127, 20}, {.style = Style::Sunken | Style::No_Key, .index = 19, .look = Window_Text_On_Face}},
    {1100, "Label17", Kind::Label, "Bezeichnung (LCD)", {300, 1, 118, 20}, {.look = Window_Text_On_Face}},
    {1101, "lblDetails", Kind::Label, "Details", {434, -1, 38, 20}, {.style = Style::No_Key, .look = Window_Text_On_Face}},
    {1102, "Label18", Kind::Label, "Legende:", {3, 555, 43, 20}, {.look = Legend_Title}},
    {1103, "Label11", Kind::Label, "Analog", {59, 555, 128, 20}, {.style = Style::Centre | Style::Border, .look = Analog_Class}},
    {1104, "Label14", Kind::Label, "Digital", {206, 555, 128, 20}, {.style = Style::Centre | Style::Border, .look = Digital_Class}},
    {1105, "Label15", Kind::Label, "Zustand", {351, 555, 128, 20}, {.style = Style::Centre | Style::Border, .look = State_Class}},
    {1106, "Label16", Kind::Label, "Seriell / Virtuell", {496, 555, 128, 20}, {.style = Style::Centre | Style::Border, .look = Serial_Class}},
    {1107, "lblSeriell", Kind::Label, "Seriell", {641, 555, 128, 20}, {.style = Style::Hidden | Style::Centre | Style::Border | Style::No_Key, .look = Serial_Legend}},
    {1108, "lblVirtuell", Kind::Label, "Virtuell", {786, 555, 128, 20}, {.style = Style::Hidden | Style::Centre | Style::Border | Style::No_Key, .look = Virtual_Legend}},
};

// Ties the ten wind controls to their record fields; showing, reading and copying all run over
// this one table, so a field added here takes part in all three. The names must match those in the
// control table, and the 0 is the index of a control that has no .index there. Combo_Index means
// that the record holds the list position and not the text: reordering the items of a list would
// change the meaning of stations already saved.
constexpr Field_Binding Wind_Pair_Fields[] = {
    {"cbWindKanalWG1", 0, Binding_Kind::Combo_Index, RECORD_FIELD(StationRecord, Wind1_WG_Kanal)},
    {"cbWindKanalWR1", 0, Binding_Kind::Combo_Index, RECORD_FIELD(StationRecord, Wind1_WR_Kanal)},
    {"cbWindKanalWG2", 0, Binding_Kind::Combo_Index, RECORD_FIELD(StationRecord, Wind2_WG_Kanal)},
    {"cbWindKanalWR2", 0, Binding_Kind::Combo_Index, RECORD_FIELD(StationRecord, Wind2_WR_Kanal)},
    {"chkWGleiDu1", 0, Binding_Kind::Check, RECORD_FIELD(StationRecord, Wind1_Aktiv)},
    {"chkWGleiDu2", 0, Binding_Kind::Check, RECORD_FIELD(StationRecord, Wind2_Aktiv)},
    {"cbBerechnungsartWG1", 0, Binding_Kind::Combo_Index, RECORD_FIELD(StationRecord, Wind1_WG_Berechnung)},
    {"cbBerechnungsartWR1", 0, Binding_Kind::Combo_Index, RECORD_FIELD(StationRecord, Wind1_WR_Berechnung)},
    {"cbBerechnungsartWG2", 0, Binding_Kind::Combo_Index, RECORD_FIELD(StationRecord, Wind2_WG_Berechnung)},
    {"cbBerechnungsartWR2", 0, Binding_Kind::Combo_Index, RECORD_FIELD(StationRecord, Wind2_WR_Berechnung)},
};
// clang-format on

} // namespace

// The control name stands for the whole group of twenty, and the handler's row tells which member
// fired: the combo with .index = 3 is the one beside S44. The wind controls have no route, so a
// change there stays on the frame until Read_Wind_Pairs collects it.
const Route<TMMESSEN4160> TMMESSEN4160::Routes[] = {
    {"cbSensor", Event::Sel_Change, &TMMESSEN4160::TMMESSEN4160_CBSENSOR_CBN_SELCHANGE},
    {"cmdDetails", Event::Clicked, &TMMESSEN4160::TMMESSEN4160_CMDDETAILS_BN_CLICKED},
};

// First_Channel is the zero-based offset of the page's first row: row 0 is channel 40 counted from
// zero, labelled S41, and row 19 is channel 59, labelled S60.
TMMESSEN4160::TMMESSEN4160(QWidget* host)
    : Channel_Page(host, TMMESSEN4160_Page_Def, First_Channel) {
    // From here on the handle is set although the controls do not exist yet; the wind pointers
    // follow only after Build.
    TMMESSEN4160_Handle = this;
    // Has to come before the lookups below, which find the controls by the names given in the
    // table.
    Build(this, TMMESSEN4160_Controls, Routes);
    // The names are repeated as strings, so renaming a control means changing the table, this
    // lookup and its row in Wind_Pair_Fields together. The compiler does not notice a mismatch.
    chkWGleiDu1 = Control<QAbstractButton>(QStringLiteral("chkWGleiDu1"));
    chkWGleiDu2 = Control<QAbstractButton>(QStringLiteral("chkWGleiDu2"));
    // These four receive the channel items from Fill_cbWindKanal; the constructor leaves them
    // without entries.
    cbWindKanalWR1 = Control<QComboBox>(QStringLiteral("cbWindKanalWR1"));
    cbWindKanalWR2 = Control<QComboBox>(QStringLiteral("cbWindKanalWR2"));
    cbWindKanalWG1 = Control<QComboBox>(QStringLiteral("cbWindKanalWG1"));
    cbWindKanalWG2 = Control<QComboBox>(QStringLiteral("cbWindKanalWG2"));
    // These four receive their items from Fill_TMMESSEN4160_Lists, likewise after construction.
    cbBerechnungsartWR1 = Control<QComboBox>(QStringLiteral("cbBerechnungsartWR1"));
    cbBerechnungsartWR2 = Control<QComboBox>(QStringLiteral("cbBerechnungsartWR2"));
    cbBerechnungsartWG1 = Control<QComboBox>(QStringLiteral("cbBerechnungsartWG1"));
    cbBerechnungsartWG2 = Control<QComboBox>(QStringLiteral("cbBerechnungsartWG2"));
    // Comes last because the labels, combos and buttons of the rows exist only after Build. The
    // count must agree with the indexes 0 to 19 in the control table.
    Take_Rows(Rows);
}

TMMESSEN4160::~TMMESSEN4160() {
    // If a newer page has already taken over the handle, it must stay: clearing it without this
    // test would make the wind functions treat the living page as absent.
    if (TMMESSEN4160_Handle == this)
        TMMESSEN4160_Handle = nullptr;
}

// The row goes on as it came, counted from 0 within this page. First_Channel must not be added
// here, since the base class already received it in the constructor.
void TMMESSEN4160::TMMESSEN4160_CBSENSOR_CBN_SELCHANGE(int row) {
    Sensor_Chosen(row);
}

// Takes the page's own row like the handler above: the button beside S41 passes 0, not 40.
void TMMESSEN4160::TMMESSEN4160_CMDDETAILS_BN_CLICKED(int row) {
    Details_Clicked(row);
}

// Has the same signature as the Show functions of the other tab pages; the two numbers have no
// effect here. The new page is also reachable through TMMESSEN4160_Handle, which its constructor
// sets.
QWidget* TMMESSEN4160_Show(QWidget* parent, qint32 /*modal*/, qint32 /*user_value*/) {
    return new TMMESSEN4160(parent);
}

// The wind-pair frame's part of the window's creation; the sensor lists follow on their own.
void Fill_TMMESSEN4160_Lists() {
    // Both pairs get the same items in the same order, so a stored method number means the same
    // for pair 1 and pair 2. The order of the rows in BerechnungsArt_WR is thereby part of the
    // saved data.
    Set_Combo_Items(cbBerechnungsartWR1, Row_Texts(BerechnungsArt_WR));
    Set_Combo_Items(cbBerechnungsartWR2, Row_Texts(BerechnungsArt_WR));
    // The speed lists have a vocabulary of their own; a position in one must not be used for the
    // other.
    Set_Combo_Items(cbBerechnungsartWG1, Row_Texts(BerechnungsArt_WG));
    Set_Combo_Items(cbBerechnungsartWG2, Row_Texts(BerechnungsArt_WG));
}

// Makes the item texts once and gives them to the four lists. The number of items is the same on
// each call, so an index that is kept over a refill still stands for the same channel even if its
// text has changed.
void Fill_cbWindKanal() {
    QStringList items;
    // One more than the channels, for the "---" entry.
    items.reserve(Channel_Count + 1);
    // Takes position 0, which makes the stored value 0 mean that no channel is chosen and lets the
    // other positions equal the channel number.
    items.append(QStringLiteral("---"));
    // Counts from 1, unlike the zero-based First_Channel: channel 41 lands at position 41, so the
    // record holds 41 for it. Starting at 0 or leaving out a channel would shift the choices of
    // saved stations.
    for (qint32 n = 1; n <= Channel_Count; ++n)
        items.append(Channel_Item_Text(n));
    // The order of the lists does not matter, as they share the same items. The loop variable
    // turns each QPointer into a plain pointer for the call.
    for (QComboBox* list : {cbWindKanalWG1, cbWindKanalWR1, cbWindKanalWG2, cbWindKanalWR2})
        Refill_Combo_Items(list, items);
}

// Sets the ten controls from the record; without a page it does nothing. A stored position can be
// selected only if the list already has that many items, which is why the lists are filled first.
void Show_Wind_Pairs(const StationRecord& record) {
    if (TMMESSEN4160_Handle)
        Show_Fields(*TMMESSEN4160_Handle, Wind_Pair_Fields, record);
}

// Writes the ten wind fields and leaves the rest of the record to the caller. Both ways through
// the function set the same fields, so the caller need not know whether the page was open.
void Read_Wind_Pairs(StationRecord& record) {
    if (TMMESSEN4160_Handle) {
        // Takes what the frame shows at this moment, including changes that have not reached
        // Current_Station.
        Read_Fields(*TMMESSEN4160_Handle, Wind_Pair_Fields, record);
        return;
    }
    // Without a page there are no controls to ask, so the values come from the station in memory.
    // If this copy were left out, a record started from zero would lose its wind pairs:
    // Wind1_WR_Kanal = 7 would come back as 0, the "---" entry.
    Copy_Fields(Wind_Pair_Fields, Current_Station, record);
}
