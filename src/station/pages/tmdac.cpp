/*
 * Builds the page with its eight output rows and moves one DAC_Settings block between
 * Current_Station and the controls. Showing runs from the wind channels through the channel lists
 * and the bound fields to each row's kinds, ranges and line values, since each step needs the one
 * before. Reading takes the bound fields first, then the data and output kinds, and hands the
 * finished block to Fill_DAC_Modul. In between, the handlers keep a row, or the whole three-phase
 * group, consistent with the chosen output kind and pass port needs on to Set_Port_Usage.
 * Fill_TMDAC_Lists has to run before the first show, because selections are set by index into
 * lists that must already have their items.
 */
#include "station/pages/tmdac.h"

#include "forms/combo_items.h"
#include "forms/control_text.h"
#include "forms/field_binding.h"
#include "platform/debug_output.h"
#include "platform/flag_guard.h"
#include "platform/language_texts.h"
#include "platform/leading_number.h"
#include "platform/program_state.h"
#include "records/channel_tables.h"
#include "records/dac_data_kind.h"
#include "records/dac_modul.h"
#include "records/station_record.h"
#include "station/channel_items.h"
#include "station/pages/tmkommunikation.h"
#include "station/station_globals.h"
#include "station/station_messages.h"
#include "tables/output_vocabulary.h"

#include <QAbstractButton>
#include <QComboBox>

#include <algorithm>

// Set by the constructor and cleared by the destructor. The free functions below reach the
// controls through it, so null here means there is no page to fill or read.
TMDAC* HWND_TMDAC = nullptr;

namespace {

constexpr Form_Def TMDAC_Page_Def{.form = "TMDAC",
                                  .place = {0, 0, 970, 588},
                                  .help_context = 1106,
                                  .background = System_Button_Face};

constexpr const char* DAC_Range_Format = "6 4 YYNNN";

// DAC 5 to DAC 7 can form a three-phase group.
constexpr int First_Group_Row = 4;
// Rows count from 0, so DAC 5 is row 4 and DAC 7 is row 6. Fill_TMDAC_Lists writes the same bounds
// as plain numbers; a change has to be made in both places.
constexpr int Last_Group_Row = 6;
constexpr bool In_Group(int r) {
    return r >= First_Group_Row && r <= Last_Group_Row;
}

// The number of a DAC in the three-phase group is green.
constexpr Control_Look Single_Output{.back_colour = System_Button_Face};
constexpr Control_Look Group_Output{.back_colour = RGB(0, 128, 0)};

// The numeric fields have the sunken client edge: the standard border, not the program-wide flat
// field.
// clang-format off
constexpr Control_Def TMDAC_Controls[] = {
    {1000, "chkDAC", Kind::Check_Box, "DAC aktiv", {16, 12, 100, 23}},
    {1001, "cbInterface", Kind::Combo, "", {128, 12, 169, 21}},
    {1002, "cbSensor", Kind::Combo, "", {43, 102, 217, 21}},
    {1003, "cbDatenart", Kind::Combo, "", {265, 102, 103, 21}},
    {1004, "cbAusgabeart", Kind::Combo, "", {372, 102, 164, 21}},
    {1005, "txtSensorAnfang", Kind::Numeric, "", {541, 103, 64, 20}, {.style = Style::Border, .format = DAC_Range_Format}},
    {1006, "txtSensorEnde", Kind::Numeric, "", {609, 103, 64, 20}, {.style = Style::Border, .format = DAC_Range_Format}},
    {1007, "txtAusgangAnfang", Kind::Numeric, "", {681, 103, 64, 20}, {.style = Style::Border, .format = DAC_Range_Format}},
    {1008, "txtAusgangEnde", Kind::Numeric, "", {749, 103, 64, 20}, {.style = Style::Border, .format = DAC_Range_Format}},
    {1009, "cbSensor", Kind::Combo, "", {43, 129, 217, 21}, {.index = 1}},
    {1010, "cbDatenart", Kind::Combo, "", {265, 129, 103, 21}, {.index = 1}},
    {1011, "cbAusgabeart", Kind::Combo, "", {372, 129, 164, 21}, {.index = 1}},
    // DAC 2 makes its sensor-range end before its start, and two of its fields with other formats;
    // the logger's stored stations rely on them.
    {1012, "txtSensorEnde", Kind::Numeric, "", {609, 129, 64, 20}, {.style = Style::Border, .index = 1, .format = "6 4 YNNNN"}},
    {1013, "txtSensorAnfang", Kind::Numeric, "", {541, 129, 64, 20}, {.style = Style::Border, .index = 1, .format = DAC_Range_Format}},
    {1014, "txtAusgangAnfang", Kind::Numeric, "", {681, 129, 64, 20}, {.style = Style::Border, .index = 1, .format = "6 2 YYNNN"}},
    {1015, "txtAusgangEnde", Kind::Numeric, "", {749, 129, 64, 20}, {.style = Style::Border, .index = 1, .format = DAC_Range_Format}},
    {1016, "cbSensor", Kind::Combo, "", {43, 156, 217, 21}, {.index = 2}},
    {1017, "cbDatenart", Kind::Combo, "", {265, 156, 103, 21}, {.index = 2}},
    {1018, "cbAusgabeart", Kind::Combo, "", {372, 156, 164, 21}, {.index = 2}},
    {1019, "txtSensorAnfang", Kind::Numeric, "", {541, 156, 64, 20}, {.style = Style::Border, .index = 2, .format = DAC_Range_Format}},
    {1020, "txtSensorEnde", Kind::Numeric, "", {609, 156, 64, 20}, {.style = Style::Border, .index = 2, .format = DAC_Range_Format}},
    {1021, "txtAusgangAnfang", Kind::Numeric, "", {681, 156, 64, 20}, {.style = Style::Border, .index = 2, .format = DAC_Range_Format}},
    {1022, "txtAusgangEnde", Kind::Numeric, "", {749, 156, 64, 20}, {.style = Style::Border, .index = 2, .format = DAC_Range_Format}},
    {1023, "cbSensor", Kind::Combo, "", {43, 183, 217, 21}, {.index = 3}},
    {1024, "cbDatenart", Kind::Combo, "", {265, 183, 103, 21}, {.index = 3}},
    {1025, "cbAusgabeart", Kind::Combo, "", {372, 183, 164, 21}, {.index = 3}},
    {1026, "txtSensorAnfang", Kind::Numeric, "", {541, 183, 64, 20}, {.style = Style::Border, .index = 3, .format = DAC_Range_Format}},
    {1027, "txtSensorEnde", Kind::Numeric, "", {609, 183, 64, 20}, {.style = Style::Border, .index = 3, .format = DAC_Range_Format}},
    {1028, "txtAusgangAnfang", Kind::Numeric, "", {681, 183, 64, 20}, {.style = Style::Border, .index = 3, .format = DAC_Range_Format}},
    {1029, "txtAusgangEnde", Kind::Numeric, "", {749, 183, 64, 20}, {.style = Style::Border, .index = 3, .format = DAC_Range_Format}},
    {1030, "cbSensor", Kind::Combo, "", {43, 210, 217, 21}, {.index = 4}},
    {1031, "cbDatenart", Kind::Combo, "", {265, 210, 103, 21}, {.index = 4}},
    {1032, "cbAusgabeart", Kind::Combo, "", {372, 210, 164, 21}, {.index = 4}},
    {1033, "txtSensorAnfang", Kind::Numeric, "", {541, 210, 64, 20}, {.style = Style::Border, .index = 4, .format = DAC_Range_Format}},
    {1034, "txtSensorEnde", Kind::Numeric, "", {609, 210, 64, 20}, {.style = Style::Border, .index = 4, .format = DAC_Range_Format}},
    {1035, "txtAusgangAnfang", Kind::Numeric, "", {681, 210, 64, 20}, {.style = Style::Border, .index = 4, .format = DAC_Range_Format}},
    {1036, "txtAusgangEnde", Kind::Numeric, "", {749, 210, 64, 20}, {.style = Style::Border, .index = 4, .format = DAC_Range_Format}},
    {1037, "cbSensor", Kind::Combo, "", {43, 237, 217, 21}, {.index = 5}},
    {1038, "cbDatenart", Kind::Combo, "", {265, 237, 103, 21}, {.index = 5}},
    {1039, "cbAusgabeart", Kind::Combo, "", {372, 237, 164, 21}, {.index = 5}},
    {1040, "txtSensorAnfang", Kind::Numeric, "", {541, 237, 64, 20}, {.style = Style::Border, .index = 5, .format = DAC_Range_Format}},
    {1041, "txtSensorEnde", Kind::Numeric, "", {609, 237, 64, 20}, {.style = Style::Border, .index = 5, .format = DAC_Range_Format}},
    {1042, "txtAusgangAnfang", Kind::Numeric, "", {681, 237, 64, 20}, {.style = Style::Border, .index = 5, .format = DAC_Range_Format}},
    {1043, "txtAusgangEnde", Kind::Numeric, "", {749, 237, 64, 20}, {.style = Style::Border, .index = 5, .format = DAC_Range_Format}},
    {1044, "cbSensor", Kind::Combo, "", {43, 264, 217, 21}, {.index = 6}},
    {1045, "cbDatenart", Kind::Combo, "", {265, 264, 103, 21}, {.index = 6}},
    {1046, "cbAusgabeart", Kind::Combo, "", {372, 264, 164, 21}, {.index = 6}},
    {1047, "txtSensorAnfang", Kind::Numeric, "", {541, 264, 64, 20}, {.style = Style::Border, .index = 6, .format = DAC_Range_Format}},
    {1048, "txtSensorEnde", Kind::Numeric, "", {609, 264, 64, 20}, {.style = Style::Border, .index = 6, .format = DAC_Range_Format}},
    {1049, "txtAusgangAnfang", Kind::Numeric, "", {681, 264, 64, 20}, {.style = Style::Border, .index = 6, .format = DAC_Range_Format}},
    {1050, "txtAusgangEnde", Kind::Numeric, "", {749, 264, 64, 20}, {.style = Style::Border, .index = 6, .format = DAC_Range_Format}},
    {1051, "cbSensor", Kind::Combo, "", {43, 291, 217, 21}, {.index = 7}},
    {1052, "cbDatenart", Kind::Combo, "", {265, 291, 103, 21}, {.index = 7}},
    {1053, "cbAusgabeart", Kind::Combo, "", {372, 291, 164, 21}, {.index = 7}},
    {1054, "txtSensorAnfang", Kind::Numeric, "", {541, 291, 64, 20}, {.style = Style::Border, .index = 7, .format = DAC_Range_Format}},
    {1055, "txtSensorEnde", Kind::Numeric, "", {609, 291, 64, 20}, {.style = Style::Border, .index = 7, .format = DAC_Range_Format}},
    {1056, "txtAusgangAnfang", Kind::Numeric, "", {681, 291, 64, 20}, {.style = Style::Border, .index = 7, .format = DAC_Range_Format}},
    {1057, "txtAusgangEnde", Kind::Numeric, "", {749, 291, 64, 20}, {.style = Style::Border, .index = 7, .format = DAC_Range_Format}},
    {1058, "cmdABWert", Kind::Button, "A-Wert  und B-Wert aktualisieren", {819, 319, 136, 51}},
    {1059, "cmdErasePage", Kind::Button, "Alle DAC Einstellungen löschen", {818, 474, 136, 51}},
    {1060, "lblDAC", Kind::Label, "5", {11, 210, 28, 20}, {.style = Style::Centre | Style::No_Key, .index = 4, .look = Group_Output}},
    {1061, "lblDAC", Kind::Label, "6", {11, 237, 28, 20}, {.style = Style::Centre | Style::No_Key, .index = 5, .look = Group_Output}},
    {1062, "lblBWert", Kind::Label, "", {888, 210, 64, 20}, {.style = Style::Right | Style::Sunken | Style::No_Key, .index = 4}},
    {1063, "lblAWert", Kind::Label, "", {819, 210, 64, 20}, {.style = Style::Right | Style::Sunken | Style::No_Key, .index = 4}},
    {1064, "lblAWert", Kind::Label, "", {819, 183, 64, 20}, {.style = Style::Right | Style::Sunken | Style::No_Key, .index = 3}},
    {1065, "lblBWert", Kind::Label, "", {888, 183, 64, 20}, {.style = Style::Right | Style::Sunken | Style::No_Key, .index = 3}},
    {1066, "lblBWert", Kind::Label, "", {888, 237, 64, 20}, {.style = Style::Right | Style::Sunken | Style::No_Key, .index = 5}},
    {1067, "lblDAC", Kind::Label, "8", {11, 291, 28, 20}, {.style = Style::Centre | Style::No_Key, .index = 7, .look = Single_Output}},
    {1068, "lblBWert", Kind::Label, "", {888, 291, 64, 20}, {.style = Style::Right | Style::Sunken | Style::No_Key, .index = 7}},
    {1069, "lblAWert", Kind::Label, "", {819, 291, 64, 20}, {.style = Style::Right | Style::Sunken | Style::No_Key, .index = 7}},
    {1070, "lblBWert", Kind::Label, "", {888, 264, 64, 20}, {.style = Style::Right | Style::Sunken | Style::No_Key, .index = 6}},
    {1071, "lblDAC", Kind::Label, "7", {11, 264, 28, 20}, {.style = Style::Centre | Style::No_Key, .index = 6, .look = Group_Output}},
    {1072, "lblAWert", Kind::Label, "", {819, 237, 64, 20}, {.style = Style::Right | Style::Sunken | Style::No_Key, .index = 5}},
    {1073, "Label8", Kind::Label, "Anfang", {680, 68, 60, 20}},
    {1074, "lblAWert", Kind::Label, "", {819, 264, 64, 20}, {.style = Style::Right | Style::Sunken | Style::No_Key, .index = 6}},
    {1075, "lblAWert", Kind::Label, "", {819, 129, 64, 20}, {.style = Style::Right | Style::Sunken | Style::No_Key, .index = 1}},
    {1076, "lblDAC", Kind::Label, "3", {11, 156, 28, 20}, {.style = Style::Centre | Style::No_Key, .index = 2, .look = Single_Output}},
    {1077, "lblBWert", Kind::Label, "", {888, 129, 64, 20}, {.style = Style::Right | Style::Sunken | Style::No_Key, .index = 1}},
    {1078, "lblDAC", Kind::Label, "2", {11, 129, 28, 20}, {.style = Style::Centre | Style::No_Key, .index = 1, .look = Single_Output}},
    {1079, "lblDAC", Kind::Label, "4", {11, 183, 28, 20}, {.style = Style::Centre | Style::No_Key, .index = 3, .look = Single_Output}},
    {1080, "lblBWert", Kind::Label, "", {888, 156, 64, 20}, {.style = Style::Right | Style::Sunken | Style::No_Key, .index = 2}},
    {1081, "lblAWert", Kind::Label, "", {819, 156, 64, 20}, {.style = Style::Right | Style::Sunken | Style::No_Key, .index = 2}},
    {1082, "lblAWert", Kind::Label, "", {819, 102, 64, 20}, {.style = Style::Right | Style::Sunken | Style::No_Key}},
    {1083, "lblBWert", Kind::Label, "", {888, 102, 64, 20}, {.style = Style::Right | Style::Sunken | Style::No_Key}},
    {1084, "lblDAC", Kind::Label, "1", {11, 102, 28, 20}, {.style = Style::Centre | Style::No_Key, .look = Single_Output}},
    {1085, "Label7", Kind::Label, "Sensor Messbereich:", {541, 44, 128, 20}},
    {1086, "Label9", Kind::Label, "Ende", {748, 68, 60, 20}},
    {1087, "Label12", Kind::Label, "B-Wert", {892, 68, 58, 20}},
    {1088, "Label11", Kind::Label, "A-Wert", {820, 68, 58, 20}},
    {1089, "Label10", Kind::Label, "Ausgang Signal:", {678, 44, 131, 20}},
    {1090, "Label4", Kind::Label, "Ausgabeart", {373, 68, 161, 20}},
    {1091, "Label5", Kind::Label, "Anfang", {543, 68, 60, 20}},
    {1092, "Label6", Kind::Label, "Ende", {611, 68, 60, 20}},
    {1093, "Label2", Kind::Label, "Sensor", {45, 68, 211, 20}},
    {1094, "Label3", Kind::Label, "Datenart", {268, 68, 96, 20}},
    {1095, "Label1", Kind::Label, "DAC ", {12, 68, 28, 20}},
};
// clang-format on

constexpr Message_Def TMDAC_Messages[] = {
    {49, "Wollen Sie wirklich alle DAC Einstellungen löschen?", Msg_Buttons::Yes_No,
     Msg_Icon::Question, Msg_Kind::Plain, Msg_Result::No},
};
// The erase question is the station window's, as on the other pages.

// Ranges 0 to 1 with the line they give.
constexpr const char* Fixed_Range_Texts[] = {"0.00", "1.00", "0.00", "1.00"};

// Kinds that drive all three group outputs together. Picked on row 5, kind 9 also sets rows 4 and
// 6; picked outside the group, on row 0 for instance, it only fixes that row's own ranges.
constexpr bool Three_Row_Kind(int kind) {
    return kind >= 8 && kind <= 15;
}

// Does nothing when the control is not found, as is the case while the page does not exist.
void Set_Text(const char* name, int r, const QString& text) {
    if (QWidget* control = DAC_Control(name, r))
        Set_Control_Text(control, text);
}

// Puts a row into the state of a fixed kind: both ranges 0 to 1, the matching line values, and the
// range fields locked. Fixed_Range_Texts is read with the index of Range_Fields, so the two arrays
// must keep the same length and order.
void Show_Fixed_Ranges(int r) {
    for (std::size_t i = 0; i < std::size(Range_Fields); ++i)
        Set_Text(Range_Fields[i], r, QString::fromLatin1(Fixed_Range_Texts[i]));
    // A range of 0 to 1 mapped onto 0 to 1 has the gain 1 and the offset 0, so both are written as
    // fixed texts and not calculated.
    Set_Text("lblAWert", r, QStringLiteral("1.0000"));
    Set_Text("lblBWert", r, QStringLiteral("0.0000"));
    Enable_Ranges(r, false);
}

// Takes the number from the field's current text, so edits that are not yet in any record count
// too.
double Range_Value(const char* name, int r) {
    return Leading_Number(Control_Text(DAC_Control(name, r)));
}

// Used for the range edits and for the A and B values shown from the block. The button that
// recalculates A and B writes them with six decimals instead.
constexpr const char* Range_Mask = "0.0000";

// The range edits' fields, in the order of Range_Fields.
// clang-format off
constexpr Record_Array Ranges[] = {
    RECORD_ARRAY(DAC_Settings, DAC_Sensor_Start),
    RECORD_ARRAY(DAC_Settings, DAC_Sensor_Ende),
    RECORD_ARRAY(DAC_Settings, DAC_Ausgang_Start),
    RECORD_ARRAY(DAC_Settings, DAC_Ausgang_Ende),
};
// This compares only the lengths. DAC_Bindings pairs Ranges[i] with Range_Fields[i], so swapping
// two entries in one array alone would still compile but exchange the values of two fields in
// every row.
static_assert(std::size(Ranges) == std::size(Range_Fields));

// What the page shows as it stands in the block; data kinds and output kinds have rules of
// their own.
constexpr auto DAC_Bindings = Binding_Rows([](auto add) {
    // The check box and the interface list exist once for the whole page and are bound with index
    // 0; everything after them is bound per row.
    add({"chkDAC", 0, Binding_Kind::Check, RECORD_FIELD(DAC_Settings, DAC_Aktiv)});
    add({"cbInterface", 0, Binding_Kind::Combo_Index, RECORD_FIELD(DAC_Settings, DAC_Schnittstelle)});
    // The record's own channel array sets the number of rows. With eight channels the table gets 2
    // + 8 × 5 = 42 entries: the two above, then one channel list and four range edits for each
    // row.
    constexpr Record_Array Channels = RECORD_ARRAY(DAC_Settings, DAC_Kanal);
    for (int r = 0; r < Channels.size(); ++r) {
        // The list index is the channel number itself: Fill_cbDACKanal puts "---" at item 0 and
        // channel n at item n.
        add({"cbSensor", r, Binding_Kind::Combo_Index, Channels[r]});
        for (std::size_t i = 0; i < std::size(Ranges); ++i)
            add({Range_Fields[i], r, Binding_Kind::Number, Ranges[i][r], {.mask = Range_Mask}});
    }
});
// clang-format on

// The output kind of a code; a code of no kind shows kind 0.
int Kind_Of_Code(quint8 code) {
    // The module record holds codes while the list works with kinds, so the table is searched
    // backwards from code to kind. If two kinds had the same code, the lower one would be shown.
    for (int kind = DAC_Ausgabeart_Code.first; kind <= DAC_Ausgabeart_Code.last; ++kind)
        if (DAC_Ausgabeart_Code.at(kind) == code)
            return kind;
    return 0;
}

// Shows the parts of a row whose lists or locks depend on other values of that row. Its only
// caller has already checked that the page exists, hence the lists are used here without a null
// check.
void Show_Row(const DAC_Settings& dac, int r) {
    // The channel decides which data kinds are offered, so the list is filled before its selection
    // is set; the other way round the refill would put the selection in doubt.
    Fill_cbDatenart(r, Wind_Channel(dac.DAC_Kanal[r]));
    QComboBox* kinds = DAC_Combo("cbDatenart", r);
    const qint32 data_kind = dac.DAC_Datenart[r];
    // A stored kind the list does not offer shows as no selection. With a list of two items, kinds
    // 0 and 1 are selected and kind 2 gives -1.
    kinds->setCurrentIndex(data_kind >= 0 && data_kind < kinds->count() ? data_kind : -1);

    QComboBox* outputs = DAC_Combo("cbAusgabeart", r);
    const int kind = Kind_Of_Code(dac.DAC_Modul.Modul_Ausgabeart[r]);
    // Rows 4 to 6 have a different list from the other rows, so the kind is checked against the
    // item count of this row's own list. The lock on the next line follows the stored kind even
    // when the list cannot show it.
    outputs->setCurrentIndex(kind < outputs->count() ? kind : -1);
    Enable_Ranges(r, !Fixed_Kind(kind));

    // A and B come from the stored module record and are not recalculated from the ranges, so the
    // labels show what the station holds until the button is pressed.
    Set_Control_Text(DAC_Control("lblAWert", r),
                     Format_Number(dac.DAC_Modul.Modul_A[r], Range_Mask));
    Set_Control_Text(DAC_Control("lblBWert", r),
                     Format_Number(dac.DAC_Modul.Modul_B[r], Range_Mask));
}

// A list without a selection counts as kind 0, so that every row leaves with a code.
qint32 Output_Kind(int r) {
    const int kind = DAC_Combo("cbAusgabeart", r)->currentIndex();
    return DAC_Ausgabeart_Code.contains(kind) ? kind : 0;
}

// Fills the block in a fixed order. The wind test in the loop needs the channels that the bound
// fields have just delivered, and Fill_DAC_Modul gets the block only when its ranges, channels and
// data kinds are complete.
void Read_Page(DAC_Settings& block) {
    Read_Fields(*HWND_TMDAC, DAC_Bindings, block);
    std::array<qint32, DAC_Output_Count> kinds{};
    for (int r = 0; r < DAC_Output_Count; ++r) {
        // A list without a selection gives -1, which the test below leaves alone.
        qint32 data_kind = DAC_Combo("cbDatenart", r)->currentIndex();
        // The means only where a wind pair is measured.
        if (!Wind_Channel(block.DAC_Kanal[r]) && (data_kind == 1 || data_kind == 2))
            data_kind = 0;
        // On a channel outside the wind pairs, kind 1 or 2 has become 0 by now, while kind 3 is
        // kept as chosen.
        block.DAC_Datenart[r] = data_kind;
        kinds.at(std::size_t(r)) = Output_Kind(r);
    }
    // The kinds go in as list indexes, not as codes. The operating mode is taken from
    // Current_Station because the block does not carry it.
    Fill_DAC_Modul(block, kinds, Current_Station.Betriebsart);
}

} // namespace

// The handlers for cbSensor and cbAusgabeart take the row, since one entry stands for the eight
// lists of that name; the other controls exist once and their handlers take no index.
const Route<TMDAC> TMDAC::Routes[] = {
    {"cbSensor", Event::Sel_Change, &TMDAC::TMDAC_CBSENSOR_CBN_SELCHANGE},
    {"cbAusgabeart", Event::Sel_Change, &TMDAC::TMDAC_CBAUSGABEART_CBN_SELCHANGE},
    {"cmdABWert", Event::Clicked, &TMDAC::TMDAC_CMDABWERT_BN_CLICKED},
    {"cmdErasePage", Event::Clicked, &TMDAC::TMDAC_CMDERASEPAGE_BN_CLICKED},
    {"chkDAC", Event::Clicked, &TMDAC::TMDAC_CHKDAC_BN_CLICKED},
    {"cbInterface", Event::Sel_Change, &TMDAC::TMDAC_CBINTERFACE_CBN_SELCHANGE},
};

TMDAC::TMDAC(QWidget* host) : Page(host, TMDAC_Page_Def) {
    // Set before Build, so that a handler running while the controls are being made already finds
    // its page through DAC_Control.
    HWND_TMDAC = this;
    Build(this, TMDAC_Controls, Routes);
    auto* interface = Control<QComboBox>("cbInterface");
    // The order of these two items is fixed: the index is bound to DAC_Schnittstelle and passed to
    // Set_Port_Usage, where 0 puts the module on COM3 and 1 on COM6.
    Add_Combo_Item(interface, QStringLiteral("DAC  Standard"));
    Add_Combo_Item(interface, QStringLiteral("DAC  COM6"));
    Control("chkDAC")->setFocus();
    Set_Language_TMDAC();
}

TMDAC::~TMDAC() {
    // Clears the pointer only if it still names this page. If a new page was built before this one
    // was destroyed, the pointer belongs to the new one and must stay.
    if (HWND_TMDAC == this)
        HWND_TMDAC = nullptr;
}

QWidget* TMDAC_Show(QWidget* parent, qint32 /*modal*/, qint32 /*user_value*/) {
    return new TMDAC(parent);
}

// The captions come with the page's table; the interface list belongs to the EXTDAC start.
void TMDAC::Set_Language_TMDAC() {
    // Hiding the list does not take it out of use: it stays in DAC_Bindings, and the chkDAC
    // handler still passes its index on to Set_Port_Usage.
    QWidget* interface = Control("cbInterface");
    interface->setEnabled(ExtDAC_Mode == 1);
    interface->setVisible(ExtDAC_Mode == 1);
}

// Adapts the offered data kinds to the new channel and keeps the selected kind by its position.
void TMDAC::TMDAC_CBSENSOR_CBN_SELCHANGE(int r) {
    // While the page is filled from a record, Show_Row sets the data kinds itself; working here as
    // well would interfere with it.
    if (Filling_Controls != 0)
        return;
    const int channel = DAC_Combo("cbSensor", r)->currentIndex();
    // Read before the refill, which replaces the items this index refers to.
    const int kind = DAC_Combo("cbDatenart", r)->currentIndex();
    Fill_cbDatenart(r, Wind_Channel(channel));
    // An index beyond the end of the new list leaves it without a selection. That can happen when
    // the row moves from a wind channel to one with fewer data kinds.
    DAC_Combo("cbDatenart", r)->setCurrentIndex(kind);
}

// A free kind only unlocks the ranges. A fixed kind writes 0 to 1 and locks them, and a three-row
// kind inside the group is then copied to all of rows 4 to 6 together with the channel and data
// kind of the row that was changed.
void TMDAC::TMDAC_CBAUSGABEART_CBN_SELCHANGE(int r) {
    if (Filling_Controls != 0)
        return;
    const int kind = DAC_Combo("cbAusgabeart", r)->currentIndex();
    if (!Fixed_Kind(kind)) {
        // The texts stay as they are, so after a fixed kind the fields start from its 0 and 1. An
        // empty selection (-1) is not a fixed kind and ends up here too.
        Enable_Ranges(r, true);
        return;
    }
    Show_Fixed_Ranges(r);
    if (!In_Group(r) || !Three_Row_Kind(kind))
        return;
    const int channel = DAC_Combo("cbSensor", r)->currentIndex();
    const int data_kind = DAC_Combo("cbDatenart", r)->currentIndex();
    // Selecting items in other rows can raise the same change events. The guard makes the handlers
    // return at once until it goes out of scope; without it each row could start copying to the
    // group again.
    const Fill_Guard filling;
    // Row r is written once more with its own values, which changes nothing and saves a special
    // case.
    for (int row = First_Group_Row; row <= Last_Group_Row; ++row) {
        DAC_Combo("cbAusgabeart", row)->setCurrentIndex(kind);
        DAC_Combo("cbSensor", row)->setCurrentIndex(channel);
        DAC_Combo("cbDatenart", row)->setCurrentIndex(data_kind);
        Show_Fixed_Ranges(row);
    }
}

// Recalculates the A and B labels of all rows from the texts now in the range fields. Only the
// labels change; the record gets its module values when Read_Page runs.
void TMDAC::TMDAC_CMDABWERT_BN_CLICKED() {
    for (int r = 0; r < DAC_Output_Count; ++r) {
        const Straight_Line line =
            DAC_Coefficients(Range_Value(Range_Fields[0], r), Range_Value(Range_Fields[1], r),
                             Range_Value(Range_Fields[2], r), Range_Value(Range_Fields[3], r),
                             DAC_Combo("cbAusgabeart", r)->currentIndex());
        // Going through float first makes the label show what single precision can hold: a gain of
        // 16777217 would appear as 16777216.000000.
        Set_Text("lblAWert", r, QString::number(double(float(line.Gain)), 'f', 6));
        Set_Text("lblBWert", r, QString::number(double(float(line.Offset)), 'f', 6));
    }
}

// Erasing takes effect in Current_Station at once, without waiting for the page to be read. Any
// answer other than Yes leaves everything unchanged.
void TMDAC::TMDAC_CMDERASEPAGE_BN_CLICKED() {
    if (Show_Message(Station_Section, Message(TMDAC_Messages, 49), this) != Msg_Result::Yes)
        return;
    // The braces zero the whole block, so whatever Init_DAC does not set is 0 and not left over
    // from the stack.
    DAC_Settings block{};
    Init_DAC(block);
    Current_Station.DAC_Settings = block;
    // Has to follow the assignment, because it reads the settings back from Current_Station.
    Show_Temp_DAC();
    // Showing the settings does not touch the serial ports, so they are released separately. With
    // the first argument 0, the interface number has no effect.
    Set_Port_Usage(0, 0);
}

void TMDAC::TMDAC_CHKDAC_BN_CLICKED() {
    // The click arrives after the box has changed, so this is the new state, and it decides
    // whether the ports are reserved or released.
    const qint32 on = Control<QAbstractButton>("chkDAC")->isChecked() ? 1 : 0;
    const qint32 interface = Control<QComboBox>("cbInterface")->currentIndex();
    // An interface list without a selection gives -1, and the ports then stay as they are.
    if (interface == 0 || interface == 1)
        Set_Port_Usage(on, interface);
}

void TMDAC::TMDAC_CBINTERFACE_CBN_SELCHANGE() {
    if (Filling_Controls == 1)
        return;
    // With the outputs off the interface reserves no port.
    if (!Control<QAbstractButton>("chkDAC")->isChecked())
        return;
    const qint32 interface = Control<QComboBox>("cbInterface")->currentIndex();
    // The call moves the module between ports. Going from 0 to 1, COM3 gives up the DAC protocol
    // and COM6 takes it; going back, COM3 is forced again and COM4 to COM6 are held.
    if (interface == 0 || interface == 1)
        Set_Port_Usage(1, interface);
}

// The cast gives null for a missing control as well as for one that is not a combo box.
QComboBox* DAC_Combo(const char* name, int r) {
    return qobject_cast<QComboBox*>(DAC_Control(name, r));
}

QWidget* DAC_Control(const char* name, int r) {
    return HWND_TMDAC ? HWND_TMDAC->Control(QString::fromLatin1(name), r) : nullptr;
}

// Kinds 3 and 4 fix only the row they are chosen on, while the three-row kinds can also spread
// over the group.
bool Fixed_Kind(int kind) {
    return kind == 3 || kind == 4 || Three_Row_Kind(kind);
}

bool Wind_Channel(qint32 channel) {
    return std::find(DAC_Wind_Channels.begin(), DAC_Wind_Channels.end(), channel) !=
           DAC_Wind_Channels.end();
}

void Fill_cbDatenart(int r, bool wind) {
    Set_Combo_Items(DAC_Combo("cbDatenart", r), Row_Texts(wind ? DatenArt_W : DatenArt));
}

// Locks or unlocks input only. The texts remain, and locked fields stay in DAC_Bindings like the
// others.
void Enable_Ranges(int r, bool on) {
    for (const char* name : Range_Fields)
        if (QWidget* field = DAC_Control(name, r))
            field->setEnabled(on);
}

void Show_Temp_DAC() {
    // Refreshed before the page check, so Wind_Channel answers for the current station even while
    // there is no page. It also has to precede Show_Row, which asks for the wind channels.
    DAC_Wind_Channels = Active_Wind_Channels(Current_Station);
    if (!HWND_TMDAC)
        return;
    // Without the guard, setting a stored three-row kind on row 4 could copy that row over rows 5
    // and 6 before their own values were shown.
    const Fill_Guard filling;
    // The channel lists need their items before Show_Fields selects one by index. Show_Row comes
    // last, since it sets the two kinds, the locks and the line values that the bindings leave
    // out.
    Fill_cbDACKanal();
    const DAC_Settings& dac = Current_Station.DAC_Settings;
    Show_Fields(*HWND_TMDAC, DAC_Bindings, dac);
    for (int r = 0; r < DAC_Output_Count; ++r)
        Show_Row(dac, r);
}

void Read_Temp_DAC(DAC_Settings& block) {
    if (!HWND_TMDAC) {
        // Without a page nothing can have been edited, so the station's own settings are handed
        // back and a save keeps them.
        block = Current_Station.DAC_Settings;
        return;
    }
    Run_With_Fault_Line(QStringLiteral("Read_Temp_DAC"), [&block] { Read_Page(block); });
}

void Fill_TMDAC_Lists() {
    if (!HWND_TMDAC)
        return;
    // Every row starts with the list for channels outside a wind pair; Show_Row replaces it as
    // soon as a record is shown and its channel is known.
    const QStringList kinds = Row_Texts(DatenArt);
    const QStringList outputs = Row_Texts(DAC_Ausgabeart_Text);
    const QStringList group_outputs = Row_Texts(DAC_Ausgabeart_Text_57);
    for (int r = 0; r < DAC_Output_Count; ++r) {
        Set_Combo_Items(DAC_Combo("cbDatenart", r), kinds);
        // The group rows get their own texts, but the index is looked up in the same code table
        // for every row. Item i must therefore mean the same output kind in both lists.
        Set_Combo_Items(DAC_Combo("cbAusgabeart", r), r >= 4 && r <= 6 ? group_outputs : outputs);
    }
}

void Fill_cbDACKanal() {
    if (!HWND_TMDAC)
        return;
    // Item 0 stands for no channel and moves channel n to item n, which lets the index serve as
    // the channel number.
    QStringList items{QStringLiteral("---")};
    for (int n = 1; n <= Channel_Count; ++n)
        items.append(Channel_Item_Text(n));
    for (int r = 0; r < DAC_Output_Count; ++r) {
        QComboBox* list = DAC_Combo("cbSensor", r);
        // Filling the list anew does not preserve the selection, so the index is saved and set
        // again. It stays valid because the list has 1 + Channel_Count items each time; -1 remains
        // no selection.
        const int kept = list->currentIndex();
        Set_Combo_Items(list, items);
        list->setCurrentIndex(kept);
    }
}
