/*
 * Builds the station window's page of seven NMEA sentences and carries their settings between the
 * controls and an NMEA_Settings block. Two small tables, one for the sentence rows and one for the
 * channel lines, are expanded at compile time into a single binding list that both showing and
 * reading use. The lists must be filled before Show_TMNMEA, because the block stores list
 * positions. Which port boxes can be ticked depends on the protocols chosen on the serial-ports
 * page, and NMEA_Port_Rule applies that choice after each show. Erasing works on Current_Station
 * and reports through a signal instead of reloading the controls.
 */
#include "station/pages/tmnmea.h"

#include "forms/combo_items.h"
#include "forms/field_binding.h"
#include "platform/language_texts.h"
#include "records/station_record.h"
#include "station/pages/tmkommunikation.h"
#include "station/station_messages.h"
#include "tables/output_vocabulary.h"

#include <QAbstractButton>
#include <QComboBox>

// Set by the constructor and reset by the destructor. The fill, show and read functions below do
// nothing when it is null.
TMNMEA* TMNMEA_Handle = nullptr;

namespace {

// The controls below are numbered across the whole page, not within a sentence. The port boxes
// count row by row, five to a row, so COM3 of the MHU row is 5 * 3 + 2 = 17. The channel lists
// simply run downwards: MWV has 0 and 1, MWD 2 and 3, MTA 4, MHU 5 to 7, MMB 8, MTW 9 and 10, CL31
// 11 to 13. The binding tables rely on these numbers, so a control put in between shifts those
// after it.
constexpr Form_Def TMNMEA_Page_Def{.form = "TMNMEA",
                                   .place = {0, 0, 934, 593},
                                   .help_context = 1107,
                                   .background = System_Button_Face};

// clang-format off
constexpr Control_Def TMNMEA_Controls[] = {
    {1000, "Protokoll", Kind::Check_Box, "MWV (Wind version 1)", {8, 9, 145, 20}, {.key = "Protokoll0"}},
    {1001, "chkCOM", Kind::Check_Box, "COM1:", {166, 9, 56, 20}, {.style = Style::No_Key}},
    {1002, "chkCOM", Kind::Check_Box, "COM2:", {227, 9, 56, 20}, {.style = Style::No_Key, .index = 1}},
    {1003, "chkCOM", Kind::Check_Box, "COM3:", {294, 9, 56, 20}, {.style = Style::No_Key, .index = 2}},
    {1004, "chkCOM", Kind::Check_Box, "COM4:", {354, 9, 56, 20}, {.style = Style::No_Key, .index = 3}},
    {1005, "chkCOM", Kind::Check_Box, "COM5:", {416, 9, 56, 20}, {.style = Style::No_Key, .index = 4}},
    {1006, "lblWiederholrate", Kind::Label, "Wiederholrate:", {502, 9, 92, 20}},
    {1007, "cbWiederholrate", Kind::Combo, "", {598, 9, 81, 21}},
    {1008, "lblFormat", Kind::Label, "Format:", {703, 9, 38, 20}},
    {1009, "cbFormat", Kind::Combo, "", {751, 9, 136, 21}},
    {1010, "lblWR", Kind::Label, "Windrichtung:", {50, 34, 93, 20}, {.key = "lblWR0"}},
    {1011, "cbNMEAKanal", Kind::Combo, "", {184, 35, 284, 21}},
    {1012, "chkTrueWind", Kind::Check_Box, "True Wind", {500, 37, 136, 20}, {.style = Style::No_Key}},
    {1013, "Label2", Kind::Label, "Ausgabeeinheit:", {500, 59, 82, 20}},
    {1014, "cbAusgabeeinheit", Kind::Combo, "", {600, 57, 79, 21}},
    {1015, "lblWG", Kind::Label, "Windgeschwindigkeit:", {50, 59, 129, 20}, {.key = "Label10"}},
    {1016, "cbNMEAKanal", Kind::Combo, "", {184, 60, 284, 21}, {.index = 1}},
    {1017, "Protokoll", Kind::Check_Box, "MWD (Wind version 2)", {8, 92, 145, 20}, {.index = 1, .key = "Protokoll1"}},
    {1018, "chkCOM", Kind::Check_Box, "COM1:", {166, 92, 56, 20}, {.style = Style::No_Key, .index = 5}},
    {1019, "chkCOM", Kind::Check_Box, "COM2:", {227, 92, 56, 20}, {.style = Style::No_Key, .index = 6}},
    {1020, "chkCOM", Kind::Check_Box, "COM3:", {294, 92, 56, 20}, {.style = Style::No_Key, .index = 7}},
    {1021, "chkCOM", Kind::Check_Box, "COM4:", {354, 92, 56, 20}, {.style = Style::No_Key, .index = 8}},
    {1022, "chkCOM", Kind::Check_Box, "COM5:", {416, 92, 56, 20}, {.style = Style::No_Key, .index = 9}},
    {1023, "lblWiederholrate", Kind::Label, "Wiederholrate:", {502, 92, 92, 20}, {.index = 1}},
    {1024, "cbWiederholrate", Kind::Combo, "", {598, 92, 81, 21}, {.index = 1}},
    {1025, "lblFormat", Kind::Label, "Format:", {703, 92, 38, 20}, {.index = 1}},
    {1026, "cbFormat", Kind::Combo, "", {751, 92, 136, 21}, {.index = 1}},
    {1027, "lblWR", Kind::Label, "Windrichtung:", {50, 117, 93, 20}, {.index = 1, .key = "lblWR1"}},
    {1028, "cbNMEAKanal", Kind::Combo, "", {184, 118, 284, 21}, {.index = 2}},
    {1029, "lblWG", Kind::Label, "Windgeschwindigkeit:", {50, 142, 129, 20}, {.index = 1, .key = "Label11"}},
    {1030, "cbNMEAKanal", Kind::Combo, "", {184, 143, 284, 21}, {.index = 3}},
    {1031, "Protokoll", Kind::Check_Box, "MTA  Lufttemperatur", {8, 180, 145, 20}, {.index = 2, .key = "Protokoll2"}},
    {1032, "chkCOM", Kind::Check_Box, "COM1:", {166, 176, 56, 20}, {.style = Style::No_Key, .index = 10}},
    {1033, "chkCOM", Kind::Check_Box, "COM2:", {227, 176, 56, 20}, {.style = Style::No_Key, .index = 11}},
    {1034, "chkCOM", Kind::Check_Box, "COM3:", {294, 176, 56, 20}, {.style = Style::No_Key, .index = 12}},
    {1035, "chkCOM", Kind::Check_Box, "COM4:", {354, 176, 56, 20}, {.style = Style::No_Key, .index = 13}},
    {1036, "chkCOM", Kind::Check_Box, "COM5:", {416, 176, 56, 20}, {.style = Style::No_Key, .index = 14}},
    {1037, "lblWiederholrate", Kind::Label, "Wiederholrate:", {502, 176, 92, 20}, {.index = 2}},
    {1038, "cbWiederholrate", Kind::Combo, "", {598, 176, 81, 21}, {.index = 2}},
    {1039, "lblFormat", Kind::Label, "Format:", {703, 176, 38, 20}, {.index = 2}},
    {1040, "cbFormat", Kind::Combo, "", {751, 176, 136, 21}, {.index = 2}},
    {1041, "lblWR", Kind::Label, "Lufttemperatur:", {50, 203, 93, 20}, {.index = 2, .key = "lblWR2"}},
    {1042, "cbNMEAKanal", Kind::Combo, "", {184, 202, 284, 21}, {.index = 4}},
    {1043, "Protokoll", Kind::Check_Box, "MHU Luftfeuchte", {8, 234, 145, 20}, {.index = 3, .key = "Protokoll3"}},
    {1044, "chkCOM", Kind::Check_Box, "COM1:", {166, 234, 56, 20}, {.style = Style::No_Key, .index = 15}},
    {1045, "chkCOM", Kind::Check_Box, "COM2:", {227, 234, 56, 20}, {.style = Style::No_Key, .index = 16}},
    {1046, "chkCOM", Kind::Check_Box, "COM3:", {294, 234, 56, 20}, {.style = Style::No_Key, .index = 17}},
    {1047, "chkCOM", Kind::Check_Box, "COM4:", {354, 234, 56, 20}, {.style = Style::No_Key, .index = 18}},
    {1048, "chkCOM", Kind::Check_Box, "COM5:", {416, 234, 56, 20}, {.style = Style::No_Key, .index = 19}},
    {1049, "lblWiederholrate", Kind::Label, "Wiederholrate:", {502, 234, 92, 20}, {.index = 3}},
    {1050, "cbWiederholrate", Kind::Combo, "", {598, 234, 81, 21}, {.index = 3}},
    {1051, "lblFormat", Kind::Label, "Format:", {703, 234, 38, 20}, {.index = 3}},
    {1052, "cbFormat", Kind::Combo, "", {751, 234, 136, 21}, {.index = 3}},
    {1053, "lblWR", Kind::Label, "relative Feuchte", {50, 259, 125, 20}, {.index = 3, .key = "lblWR3"}},
    {1054, "cbNMEAKanal", Kind::Combo, "", {184, 260, 284, 21}, {.index = 5}},
    {1055, "lblWR", Kind::Label, "absolute Feuchte", {50, 285, 125, 20}, {.index = 4, .key = "lblWR4"}},
    {1056, "cbNMEAKanal", Kind::Combo, "", {183, 286, 284, 21}, {.index = 6}},
    {1057, "lblWR", Kind::Label, "Taupunkt", {50, 315, 93, 20}, {.index = 5, .key = "lblWR5"}},
    {1058, "cbNMEAKanal", Kind::Combo, "", {182, 312, 284, 21}, {.index = 7}},
    {1059, "Protokoll", Kind::Check_Box, "MMB  Luftdruck", {8, 345, 145, 20}, {.index = 4, .key = "Protokoll4"}},
    {1060, "chkCOM", Kind::Check_Box, "COM1:", {166, 345, 56, 20}, {.style = Style::No_Key, .index = 20}},
    {1061, "chkCOM", Kind::Check_Box, "COM2:", {227, 345, 56, 20}, {.style = Style::No_Key, .index = 21}},
    {1062, "chkCOM", Kind::Check_Box, "COM3:", {294, 345, 56, 20}, {.style = Style::No_Key, .index = 22}},
    {1063, "chkCOM", Kind::Check_Box, "COM4:", {354, 345, 56, 20}, {.style = Style::No_Key, .index = 23}},
    {1064, "chkCOM", Kind::Check_Box, "COM5:", {416, 345, 56, 20}, {.style = Style::No_Key, .index = 24}},
    {1065, "lblWiederholrate", Kind::Label, "Wiederholrate:", {502, 345, 92, 20}, {.index = 4}},
    {1066, "cbWiederholrate", Kind::Combo, "", {598, 345, 81, 21}, {.index = 4}},
    {1067, "lblFormat", Kind::Label, "Format:", {703, 345, 38, 20}, {.index = 4}},
    {1068, "cbFormat", Kind::Combo, "", {751, 345, 136, 21}, {.index = 4}},
    {1069, "lblWR", Kind::Label, "Luftdruck:", {50, 370, 93, 20}, {.index = 6, .key = "lblWR6"}},
    {1070, "cbNMEAKanal", Kind::Combo, "", {184, 371, 284, 21}, {.index = 8}},
    {1071, "Protokoll", Kind::Check_Box, "MTW Wassertemperatur", {8, 402, 145, 20}, {.index = 5, .key = "Protokoll5"}},
    {1072, "chkCOM", Kind::Check_Box, "COM1:", {166, 402, 56, 20}, {.style = Style::No_Key, .index = 25}},
    {1073, "chkCOM", Kind::Check_Box, "COM2:", {227, 402, 56, 20}, {.style = Style::No_Key, .index = 26}},
    {1074, "chkCOM", Kind::Check_Box, "COM3:", {294, 402, 56, 20}, {.style = Style::No_Key, .index = 27}},
    {1075, "chkCOM", Kind::Check_Box, "COM4:", {354, 402, 56, 20}, {.style = Style::No_Key, .index = 28}},
    {1076, "chkCOM", Kind::Check_Box, "COM5:", {416, 402, 56, 20}, {.style = Style::No_Key, .index = 29}},
    {1077, "lblWiederholrate", Kind::Label, "Wiederholrate:", {502, 402, 92, 20}, {.index = 5}},
    {1078, "cbWiederholrate", Kind::Combo, "", {598, 402, 81, 21}, {.index = 5}},
    {1079, "lblFormat", Kind::Label, "Format:", {703, 402, 38, 20}, {.index = 5}},
    {1080, "cbFormat", Kind::Combo, "", {751, 402, 136, 21}, {.index = 5}},
    {1081, "lblWR", Kind::Label, "Temperatur PT", {50, 427, 93, 20}, {.index = 7, .key = "lblWR7"}},
    {1082, "cbNMEAKanal", Kind::Combo, "", {184, 428, 284, 21}, {.index = 9}},
    {1083, "lblWG", Kind::Label, "Temperatur STB", {50, 452, 129, 20}, {.index = 2, .key = "Label12"}},
    {1084, "cbNMEAKanal", Kind::Combo, "", {184, 453, 284, 21}, {.index = 10}},
    {1085, "Protokoll", Kind::Check_Box, "CHM     CL31", {8, 485, 145, 20}, {.index = 6, .key = "Protokoll6"}},
    {1086, "chkCOM", Kind::Check_Box, "COM1:", {166, 485, 56, 20}, {.style = Style::No_Key, .index = 30}},
    {1087, "chkCOM", Kind::Check_Box, "COM2:", {227, 485, 56, 20}, {.style = Style::No_Key, .index = 31}},
    {1088, "chkCOM", Kind::Check_Box, "COM3:", {294, 485, 56, 20}, {.style = Style::No_Key, .index = 32}},
    {1089, "chkCOM", Kind::Check_Box, "COM4:", {354, 485, 56, 20}, {.style = Style::No_Key, .index = 33}},
    {1090, "chkCOM", Kind::Check_Box, "COM5:", {416, 485, 56, 20}, {.style = Style::No_Key, .index = 34}},
    {1091, "lblWiederholrate", Kind::Label, "Wiederholrate:", {502, 485, 92, 20}, {.index = 6}},
    {1092, "cbWiederholrate", Kind::Combo, "", {598, 485, 81, 21}, {.index = 6}},
    {1093, "lblFormat", Kind::Label, "Format:", {703, 485, 38, 20}, {.index = 6}},
    {1094, "cbFormat", Kind::Combo, "", {751, 485, 136, 21}, {.index = 6}},
    {1095, "lblWG", Kind::Label, "Wolkenstatus", {50, 512, 125, 20}, {.index = 3, .key = "Label13"}},
    {1096, "cbNMEAKanal", Kind::Combo, "", {184, 511, 284, 21}, {.index = 11}},
    {1097, "lblWG", Kind::Label, "niedrigste  Wolken", {50, 538, 125, 20}, {.index = 4, .key = "Label14"}},
    {1098, "cbNMEAKanal", Kind::Combo, "", {184, 537, 284, 21}, {.index = 12}},
    {1099, "lblWG", Kind::Label, "Vertikale Sicht", {50, 566, 121, 20}, {.index = 5, .key = "Label15"}},
    {1100, "cbNMEAKanal", Kind::Combo, "", {183, 563, 285, 21}, {.index = 13}},
    {1101, "cmdErasePage", Kind::Button, "Alle NMEA Einstellungen löschen", {754, 525, 136, 51}},
};
// clang-format on

constexpr Message_Def TMNMEA_Messages[] = {
    {49, "Wollen Sie wirklich alle NMEA_Einstellungen auf beiden NMEA Seiten löschen?",
     Msg_Buttons::Yes_No, Msg_Icon::Question, Msg_Kind::Plain, Msg_Result::No},
};

// Each sentence row: its on flag, its ports COM1..COM5, its rate and its format.
struct Sentence_Fields {
    // Bound to the row's Protokoll check box.
    Record_Field on;
    // Element p belongs to port COM(p + 1), in the order of the check boxes from left to right.
    Record_Array ports;
    // A position in the NMEA_Rates list and not a frequency: 0 is 1 Hz and 1 is 2 Hz.
    Record_Field rate;
    // A position in the row's format list. The MMB row has a list of its own with one more entry,
    // so its highest value is one above that of the other rows.
    Record_Field format;
};

// clang-format off
constexpr Sentence_Fields Sentences[] = {
    {RECORD_FIELD(NMEA_Settings, MWV_Aktiv), RECORD_ARRAY(NMEA_Settings, MWV_COM), RECORD_FIELD(NMEA_Settings, MWV_Rate), RECORD_FIELD(NMEA_Settings, MWV_Format)},
    {RECORD_FIELD(NMEA_Settings, MWD_Aktiv), RECORD_ARRAY(NMEA_Settings, MWD_COM), RECORD_FIELD(NMEA_Settings, MWD_Rate), RECORD_FIELD(NMEA_Settings, MWD_Format)},
    {RECORD_FIELD(NMEA_Settings, MTA_Aktiv), RECORD_ARRAY(NMEA_Settings, MTA_COM), RECORD_FIELD(NMEA_Settings, MTA_Rate), RECORD_FIELD(NMEA_Settings, MTA_Format)},
    {RECORD_FIELD(NMEA_Settings, MHU_Aktiv), RECORD_ARRAY(NMEA_Settings, MHU_COM), RECORD_FIELD(NMEA_Settings, MHU_Rate), RECORD_FIELD(NMEA_Settings, MHU_Format)},
    {RECORD_FIELD(NMEA_Settings, MMB_Aktiv), RECORD_ARRAY(NMEA_Settings, MMB_COM), RECORD_FIELD(NMEA_Settings, MMB_Rate), RECORD_FIELD(NMEA_Settings, MMB_Format)},
    {RECORD_FIELD(NMEA_Settings, MTW_Aktiv), RECORD_ARRAY(NMEA_Settings, MTW_COM), RECORD_FIELD(NMEA_Settings, MTW_Rate), RECORD_FIELD(NMEA_Settings, MTW_Format)},
    {RECORD_FIELD(NMEA_Settings, CL31_Aktiv), RECORD_ARRAY(NMEA_Settings, CL31_COM), RECORD_FIELD(NMEA_Settings, CL31_Rate), RECORD_FIELD(NMEA_Settings, CL31_Format)},
};
// The loops over the page count with NMEA_Sentence_Rows, so a sentence added to one side alone
// stops the build. The check covers the number and not the order: row s here must still be the
// sentence whose controls have index s.
static_assert(std::size(Sentences) == NMEA_Sentence_Rows);

// The channel lines, from the wind direction of MWV down to the vertical visibility of CL31.
constexpr Field_Binding Channel_Fields[] = {
    {"cbNMEAKanal", 0, Binding_Kind::Combo_Index, RECORD_FIELD(NMEA_Settings, MWV_WR_Kanal)},
    {"cbNMEAKanal", 1, Binding_Kind::Combo_Index, RECORD_FIELD(NMEA_Settings, MWV_WG_Kanal)},
    {"cbNMEAKanal", 2, Binding_Kind::Combo_Index, RECORD_FIELD(NMEA_Settings, MWD_WR_Kanal)},
    {"cbNMEAKanal", 3, Binding_Kind::Combo_Index, RECORD_FIELD(NMEA_Settings, MWD_WG_Kanal)},
    {"cbNMEAKanal", 4, Binding_Kind::Combo_Index, RECORD_FIELD(NMEA_Settings, MTA_Kanal)},
    {"cbNMEAKanal", 5, Binding_Kind::Combo_Index, RECORD_ELEMENT(NMEA_Settings, MHU_Kanal, 0)},
    {"cbNMEAKanal", 6, Binding_Kind::Combo_Index, RECORD_ELEMENT(NMEA_Settings, MHU_Kanal, 1)},
    {"cbNMEAKanal", 7, Binding_Kind::Combo_Index, RECORD_ELEMENT(NMEA_Settings, MHU_Kanal, 2)},
    {"cbNMEAKanal", 8, Binding_Kind::Combo_Index, RECORD_FIELD(NMEA_Settings, MMB_Kanal)},
    {"cbNMEAKanal", 9, Binding_Kind::Combo_Index, RECORD_ELEMENT(NMEA_Settings, MTW_Kanal, 0)},
    {"cbNMEAKanal", 10, Binding_Kind::Combo_Index, RECORD_ELEMENT(NMEA_Settings, MTW_Kanal, 1)},
    {"cbNMEAKanal", 11, Binding_Kind::Combo_Index, RECORD_ELEMENT(NMEA_Settings, CL31_Kanal, 0)},
    {"cbNMEAKanal", 12, Binding_Kind::Combo_Index, RECORD_ELEMENT(NMEA_Settings, CL31_Kanal, 1)},
    {"cbNMEAKanal", 13, Binding_Kind::Combo_Index, RECORD_ELEMENT(NMEA_Settings, CL31_Kanal, 2)},
};
// Fill_TMNMEA_Kanal counts with the same constant; the check keeps the lists it fills and the
// lists bound here equal in number.
static_assert(std::size(Channel_Fields) == NMEA_Channel_Lines);

// Expands both tables into one flat list. A sentence gives 1 + 5 + 2 = 8 rows, seven sentences
// give 56, the channel lines add 14 and the two MWV extras 2, together 72. The result is
// constexpr, so what the lambda does must be possible at compile time.
constexpr auto NMEA_Bindings = Binding_Rows([](auto add) {
    for (int s = 0; s < int(std::size(Sentences)); ++s) {
        // The position in Sentences serves as the control index of Protokoll, cbWiederholrate and
        // cbFormat, which is why the table has to keep the order of the page.
        const Sentence_Fields& sentence = Sentences[s];
        add({"Protokoll", s, Binding_Kind::Check, sentence.on});
        // Gives the boxes the numbers they have in the control table: sentence 6 (CL31) with p = 4
        // (COM5) is 5 * 6 + 4 = 34, the last one.
        for (int p = 0; p < sentence.ports.size(); ++p)
            add({"chkCOM", NMEA_Port_Count * s + p, Binding_Kind::Check, sentence.ports[p]});
        add({"cbWiederholrate", s, Binding_Kind::Combo_Index, sentence.rate});
        add({"cbFormat", s, Binding_Kind::Combo_Index, sentence.format});
    }
    // These rows are complete bindings already and are taken over as they are. They cannot be made
    // in the loop above, since a sentence has between one and three channel lines.
    for (const Field_Binding& row : Channel_Fields)
        add(row);
    // True Wind and the output unit exist for MWV alone and so have no place in Sentence_Fields.
    add({"chkTrueWind", 0, Binding_Kind::Check, RECORD_FIELD(NMEA_Settings, MWV_TrueWind)});
    add({"cbAusgabeeinheit", 0, Binding_Kind::Combo_Index, RECORD_FIELD(NMEA_Settings, MWV_Einheit)});
});
// clang-format on
constexpr int MMB_Row = 4;

// The position of NMEA in the cbProtokoll lists of the serial-ports page. It has to follow if the
// order of those lists changes, otherwise the port boxes open for another protocol.
constexpr int NMEA_Protocol = 1;

// Uses the handle without a test, so callers must first make sure that the page exists, as both
// fill functions do.
QComboBox* TMNMEA_List(const char* name, int index) {
    return TMNMEA_Handle->Control<QComboBox>(QString::fromLatin1(name), index);
}

// The port's current choice on the serial-ports page; without that page no port is NMEA.
bool NMEA_Port(int p) {
    const QComboBox* protocol = Port_Combo("cbProtokoll", p);
    // A list with no selection has index -1 and therefore does not count as NMEA either.
    return protocol && protocol->currentIndex() == NMEA_Protocol;
}

} // namespace

// The erase button is the one control with a handler. Ticks and list choices stay in the controls
// until Read_TMNMEA collects them.
const Route<TMNMEA> TMNMEA::Routes[] = {
    {"cmdErasePage", Event::Clicked, &TMNMEA::TMNMEA_CMDERASEPAGE_BN_CLICKED},
};

// Builds the controls and fills the unit list; the rate, format and channel lists stay empty until
// the fill functions run. Those find the page through the handle set here.
TMNMEA::TMNMEA(QWidget* host) : Page(host, TMNMEA_Page_Def) {
    TMNMEA_Handle = this;
    Build(this, TMNMEA_Controls, Routes);
    // The order of the two units is stored in MWV_Einheit: 0 stands for kt and 1 for m/s.
    auto* unit = Control<QComboBox>(QStringLiteral("cbAusgabeeinheit"));
    Add_Combo_Item(unit, QStringLiteral("kt"));
    Add_Combo_Item(unit, QStringLiteral("m/s"));
    // A QComboBox may select its first item by itself when it is filled. This takes the selection
    // back, so kt does not look chosen before Show_TMNMEA has set the stored unit.
    unit->setCurrentIndex(-1);
    // Puts the focus on the first control of the table, the MWV check box; another control placed
    // first would get it instead.
    Control(TMNMEA_Controls[0].id)->setFocus();
}

TMNMEA::~TMNMEA() {
    // Leaves the handle alone if it already belongs to a newer page.
    if (TMNMEA_Handle == this)
        TMNMEA_Handle = nullptr;
}

// Ignores the two numbers, which are there for the signature shared with the other pages. The
// constructor makes the new page known through TMNMEA_Handle.
QWidget* TMNMEA_Show(QWidget* parent, qint32 /*modal*/, qint32 /*user_value*/) {
    return new TMNMEA(parent);
}

// The signal goes out only after a confirmed erase. The controls still show the old values at that
// point, and reading the page before it is shown anew would put those values back into a block.
void TMNMEA::TMNMEA_CMDERASEPAGE_BN_CLICKED() {
    if (Erase_NMEA_Settings(this))
        emit NMEA_Settings_Erased();
}

// Returns true only if the settings were really reset, so the caller knows whether there is
// something to reload. It needs no NMEA page, just an owner for the question, and replaces the
// block as a whole, on which both NMEA pages depend.
bool Erase_NMEA_Settings(QWidget* owner) {
    // Whatever answer comes back other than Yes leaves Current_Station untouched.
    if (Show_Message(Station_Section, Message(TMNMEA_Messages, 49), owner) != Msg_Result::Yes)
        return false;
    // A zero-filled block first: the defaults leave the text's tail and the check word alone.
    NMEA_Settings block{};
    // Fills in the defaults over the zeros, so this order must stay: clearing afterwards would
    // wipe them out.
    Init_NMEA(block);
    // The finished block is assigned in one step. The change is made in memory; saving the station
    // is not done here.
    Current_Station.NMEA_Settings = block;
    return true;
}

// The one source of the rate items. Their order is what the Rate fields store, so a new rate
// belongs at the end.
QStringList NMEA_Rates() {
    return {QStringLiteral("1 Hz"), QStringLiteral("2 Hz")};
}

// Adjusts the port boxes to the protocols on the serial-ports page. Page and row count are
// parameters, so the rule can work for a page with a different number of sentences, provided its
// chkCOM boxes are numbered five to a row as here.
void NMEA_Port_Rule(const Page& page, int rows) {
    for (int p = 0; p < NMEA_Port_Count; ++p) {
        // Asked once for a port and then applied down its whole column: p = 1 reaches the COM2
        // boxes 1, 6, 11 and so on up to 31.
        const bool nmea = NMEA_Port(p);
        for (int s = 0; s < rows; ++s) {
            auto* box = page.Control<QAbstractButton>(QStringLiteral("chkCOM"), 5 * s + p);
            // A port without NMEA also loses its ticks, so Read_TMNMEA stores it as off. Switching
            // the port back to NMEA makes the boxes usable again but does not bring the ticks
            // back.
            if (!nmea)
                box->setChecked(false);
            box->setEnabled(nmea);
        }
    }
}

// Fills the rate and format lists of the seven sentences. It has to run before Show_TMNMEA, which
// selects in them by position.
void Fill_TMNMEA_Lists() {
    if (!TMNMEA_Handle)
        return;
    const QStringList formats = Row_Texts(NMEA_Format);
    QStringList pressure;
    // The pressure formats are the common ones with the unit put in front, in the same order, so a
    // low format number means the same number format in both lists.
    for (const QString& format : formats)
        pressure.append(QStringLiteral("hPa  ") + format);
    // Bar goes to the end: with n common formats it gets position n and the hPa entries keep 0 to
    // n - 1.
    pressure.append(QStringLiteral("Bar"));
    for (int s = 0; s < NMEA_Sentence_Rows; ++s) {
        Set_Combo_Items(TMNMEA_List("cbWiederholrate", s), NMEA_Rates());
        // Only the MMB row, index 4, offers the pressure formats.
        Set_Combo_Items(TMNMEA_List("cbFormat", s), s == MMB_Row ? pressure : formats);
    }
}

// Gives the caller's channel items to the 14 channel lists. The Kanal fields store the position in
// this list, so the caller must keep the order of the items the same from one call to the next.
void Fill_TMNMEA_Kanal(const QStringList& items) {
    if (TMNMEA_Handle)
        for (int k = 0; k < NMEA_Channel_Lines; ++k)
            Refill_Combo_Items(TMNMEA_List("cbNMEAKanal", k), items);
}

// Loads the block into the controls. The serial-ports page should already show its protocols: as
// long as it is absent, no port counts as NMEA and the rule below clears the port boxes.
void Show_TMNMEA(const NMEA_Settings& block) {
    if (!TMNMEA_Handle)
        return;
    Show_Fields(*TMNMEA_Handle, NMEA_Bindings, block);
    // Must follow Show_Fields, which sets the ticks as stored. In the reverse order a port that is
    // no longer NMEA would keep a tick in a box that is greyed out.
    NMEA_Port_Rule(*TMNMEA_Handle, NMEA_Sentence_Rows);
}

// Collects the 72 bound values from the controls. Without a page the block stays as the caller
// passed it, so it should already hold the settings to be kept; nothing is fetched from
// Current_Station here.
void Read_TMNMEA(NMEA_Settings& block) {
    if (TMNMEA_Handle)
        Read_Fields(*TMNMEA_Handle, NMEA_Bindings, block);
}
