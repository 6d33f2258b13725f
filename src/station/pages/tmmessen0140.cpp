/*
 * Builds a page of forty channel rows, each with a channel label, a sensor list, an LCD text label
 * and a button, above a colour legend. One constant table describes the widgets, and a route table
 * ties the lists and buttons to two handlers that pass the row number on to Sensor_Chosen and
 * Details_Clicked. The constructor publishes the page in a global handle, builds the controls and
 * then takes the rows; the destructor withdraws the handle. A free function repaints eight of the
 * channel labels through the Channel_Rows table and does not go through the page object.
 */
#include "station/pages/tmmessen0140.h"

#include "forms/colour.h"
#include "station/pages/channel_page_table.h"
#include "station/station_channels.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>

// The page constructed last, while it exists; null before the first page is built and after that
// page is destroyed. The constructor sets it and the destructor clears it, and nothing in this
// file deletes through it, so it observes the page without owning it. Code that keeps a copy of it
// gets no notice when the page goes.
TMMESSEN0140* TMMESSEN0140_Handle = nullptr;

namespace {

using namespace channel_page;

// The place has to hold the table below: the rightmost buttons end at 911 + 50 = 961 of 970, the
// legend at 555 + 20 = 575 of 588. In that table rows 0 to 19 form the left half and 20 to 39 the
// right, and row r has y = 29 + 25 * (r % 20), so row 23 (S24) sits at 29 + 25 * 3 = 104. Label,
// list, LCD text and button of one row share that y, so moving a row means changing four entries.
// The fields named here must keep the order in which Form_Def declares them, or the initialiser
// does not compile.
constexpr Form_Def TMMESSEN0140_Page_Def{.form = "TMMESSEN0140",
                                         .caption = "Form1",
                                         .place = {0, 0, 970, 588},
                                         .help_context = 1102,
                                         .background = System_Button_Face};

// clang-format off
constexpr Control_Def TMMESSEN0140_Controls[] = {
    {1000, "lblKanal", Kind::Label, "S01", {4, 29, 29, 20}, {.style = Channel_Label, .look = Analog_Class}},
    {1001, "lblKanal", Kind::Label, "S02", {4, 54, 28, 20}, {.style = Channel_Label, .index = 1, .look = Analog_Class}},
    {1002, "lblKanal", Kind::Label, "S03", {4, 79, 29, 20}, {.style = Channel_Label, .index = 2, .look = Analog_Class}},
    {1003, "lblKanal", Kind::Label, "S04", {4, 104, 29, 20}, {.style = Channel_Label, .index = 3, .look = Analog_Class}},
    {1004, "lblKanal", Kind::Label, "S05", {4, 129, 29, 20}, {.style = Channel_Label, .index = 4, .look = Analog_Class}},
    {1005, "lblKanal", Kind::Label, "S06", {4, 154, 29, 20}, {.style = Channel_Label, .index = 5, .look = Analog_Class}},
    {1006, "lblKanal", Kind::Label, "S07", {4, 179, 29, 20}, {.style = Channel_Label, .index = 6, .look = Analog_Class}},
    {1007, "lblKanal", Kind::Label, "S08", {4, 204, 29, 20}, {.style = Channel_Label, .index = 7, .look = Analog_Class}},
    {1008, "lblKanal", Kind::Label, "S09", {4, 229, 29, 20}, {.style = Channel_Label, .index = 8, .look = Analog_Class}},
    {1009, "lblKanal", Kind::Label, "S10", {4, 254, 29, 20}, {.style = Channel_Label, .index = 9, .look = Analog_Class}},
    {1010, "lblKanal", Kind::Label, "S11", {4, 279, 29, 20}, {.style = Channel_Label, .index = 10, .look = Analog_Class}},
    {1011, "lblKanal", Kind::Label, "S12", {4, 304, 29, 20}, {.style = Channel_Label, .index = 11, .look = Analog_Class}},
    {1012, "lblKanal", Kind::Label, "S13", {4, 329, 29, 20}, {.style = Channel_Label, .index = 12, .look = Digital_Class}},
    {1013, "lblKanal", Kind::Label, "S14", {4, 354, 29, 20}, {.style = Channel_Label, .index = 13, .look = Digital_Class}},
    {1014, "lblKanal", Kind::Label, "S15", {4, 379, 29, 20}, {.style = Channel_Label, .index = 14, .look = Digital_Class}},
    {1015, "lblKanal", Kind::Label, "S16", {4, 404, 29, 20}, {.style = Channel_Label, .index = 15, .look = State_Class}},
    {1016, "lblKanal", Kind::Label, "S17", {4, 429, 29, 20}, {.style = Channel_Label, .index = 16, .look = State_Class}},
    {1017, "lblKanal", Kind::Label, "S18", {4, 454, 29, 20}, {.style = Channel_Label, .index = 17, .look = Serial_Class}},
    {1018, "lblKanal", Kind::Label, "S19", {4, 479, 29, 20}, {.style = Channel_Label, .index = 18, .look = Serial_Class}},
    {1019, "lblKanal", Kind::Label, "S20", {4, 504, 29, 20}, {.style = Channel_Label, .index = 19, .look = Serial_Class}},
    {1020, "lblKanal", Kind::Label, "S21", {489, 29, 29, 20}, {.style = Channel_Label, .index = 20, .look = Serial_Class}},
    {1021, "lblKanal", Kind::Label, "S22", {489, 54, 29, 20}, {.style = Channel_Label, .index = 21, .look = Serial_Class}},
    {1022, "lblKanal", Kind::Label, "S23", {489, 79, 29, 20}, {.style = Channel_Label, .index = 22, .look = Serial_Class}},
    {1023, "lblKanal", Kind::Label, "S24", {489, 104, 29, 20}, {.style = Channel_Label, .index = 23, .look = Serial_Class}},
    {1024, "lblKanal", Kind::Label, "S25", {489, 129, 29, 20}, {.style = Channel_Label, .index = 24, .look = Serial_Class}},
    {1025, "lblKanal", Kind::Label, "S26", {489, 154, 29, 20}, {.style = Channel_Label, .index = 25, .look = Serial_Class}},
    {1026, "lblKanal", Kind::Label, "S27", {489, 179, 29, 20}, {.style = Channel_Label, .index = 26, .look = Serial_Class}},
    {1027, "lblKanal", Kind::Label, "S28", {489, 204, 29, 20}, {.style = Channel_Label, .index = 27, .look = Serial_Class}},
    {1028, "lblKanal", Kind::Label, "S29", {489, 229, 29, 20}, {.style = Channel_Label, .index = 28, .look = Serial_Class}},
    {1029, "lblKanal", Kind::Label, "S30", {489, 254, 29, 20}, {.style = Channel_Label, .index = 29, .look = Serial_Class}},
    {1030, "lblKanal", Kind::Label, "S31", {489, 279, 29, 20}, {.style = Channel_Label, .index = 30, .look = Serial_Class}},
    {1031, "lblKanal", Kind::Label, "S32", {489, 304, 29, 20}, {.style = Channel_Label, .index = 31, .look = Serial_Class}},
    {1032, "lblKanal", Kind::Label, "S33", {489, 329, 29, 20}, {.style = Channel_Label, .index = 32, .look = Serial_Class}},
    {1033, "lblKanal", Kind::Label, "S34", {489, 354, 29, 20}, {.style = Channel_Label, .index = 33, .look = Serial_Class}},
    {1034, "lblKanal", Kind::Label, "S35", {489, 379, 29, 20}, {.style = Channel_Label, .index = 34, .look = Serial_Class}},
    {1035, "lblKanal", Kind::Label, "S36", {489, 404, 29, 20}, {.style = Channel_Label, .index = 35, .look = Serial_Class}},
    {1036, "lblKanal", Kind::Label, "S37", {489, 429, 29, 20}, {.style = Channel_Label, .index = 36, .look = Serial_Class}},
    {1037, "lblKanal", Kind::Label, "S38", {489, 454, 29, 20}, {.style = Channel_Label, .index = 37, .look = Serial_Class}},
    {1038, "lblKanal", Kind::Label, "S39", {489, 479, 29, 20}, {.style = Channel_Label, .index = 38, .look = Serial_Class}},
    {1039, "lblKanal", Kind::Label, "S40", {489, 504, 29, 20}, {.style = Channel_Label, .index = 39, .look = Serial_Class}},
    {1040, "Label2", Kind::Label, "Sensor", {41, 4, 252, 20}, {.look = Window_Text_On_Face}},
    {1041, "Label2", Kind::Label, "Sensor", {525, 3, 252, 20}, {.index = 1, .look = Window_Text_On_Face}},
    {1042, "Label17", Kind::Label, "Bezeichnung (LCD)", {300, 1, 118, 20}, {.look = Window_Text_On_Face}},
    {1043, "Label17", Kind::Label, "Bezeichnung (LCD)", {784, 3, 118, 20}, {.index = 1, .look = Window_Text_On_Face}},
    {1044, "Label18", Kind::Label, "Legende:", {3, 555, 43, 20}, {.look = Legend_Title}},
    {1045, "Label11", Kind::Label, "Analog", {59, 555, 128, 20}, {.style = Style::Centre | Style::Border, .look = Analog_Class}},
    {1046, "Label14", Kind::Label, "Digital", {206, 555, 128, 20}, {.style = Style::Centre | Style::Border, .look = Digital_Class}},
    {1047, "Label15", Kind::Label, "Zustand", {351, 555, 128, 20}, {.style = Style::Centre | Style::Border, .look = State_Class}},
    {1048, "Label16", Kind::Label, "Seriell / Virtuell", {496, 555, 128, 20}, {.style = Style::Centre | Style::Border, .look = Serial_Class}},
    {1049, "lblSeriell", Kind::Label, "Seriell", {641, 555, 128, 20}, {.style = Style::Hidden | Style::Centre | Style::Border | Style::No_Key, .look = Serial_Legend}},
    {1050, "lblVirtuell", Kind::Label, "Virtuell", {786, 555, 128, 20}, {.style = Style::Hidden | Style::Centre | Style::Border | Style::No_Key, .look = Virtual_Legend}},
    {1051, "lblLCD", Kind::Label, "", {296, 29, 127, 20}, {.style = Style::Sunken | Style::No_Key, .look = Window_Text_On_Face}},
    {1052, "lblLCD", Kind::Label, "", {296, 54, 127, 20}, {.style = Style::Sunken | Style::No_Key, .index = 1, .look = Window_Text_On_Face}},
    {1053, "lblLCD", Kind::Label, "", {296, 79, 127, 20}, {.style = Style::Sunken | Style::No_Key, .index = 2, .look = Window_Text_On_Face}},
    {1054, "lblLCD", Kind::Label, "", {296, 104, 127, 20}, {.style = Style::Sunken | Style::No_Key, .index = 3, .look = Window_Text_On_Face}},
    {1055, "lblLCD", Kind::Label, "", {296, 129, 127, 20}, {.style = Style::Sunken | Style::No_Key, .index = 4, .look = Window_Text_On_Face}},
    {1056, "lblLCD", Kind::Label, "", {296, 154, 127, 20}, {.style = Style::Sunken | Style::No_Key, .index = 5, .look = Window_Text_On_Face}},
    {1057, "cbSensor", Kind::Combo, "", {40, 29, 253, 21}, {.look = Window_Text_On_Window}},
    {1058, "cmdDetails", Kind::Button, ">>>", {425, 29, 50, 20}, {.style = Style::No_Key}},
    {1059, "cbSensor", Kind::Combo, "", {40, 54, 253, 21}, {.index = 1, .look = Window_Text_On_Window}},
    {1060, "cmdDetails", Kind::Button, ">>>", {425, 54, 50, 20}, {.style = Style::No_Key, .index = 1}},
    {1061, "cbSensor", Kind::Combo, "", {40, 79, 253, 21}, {.index = 2, .look = Window_Text_On_Window}},
    {1062, "cmdDetails", Kind::Button, ">>>", {425, 79, 50, 20}, {.style = Style::No_Key, .index = 2}},
    {1063, "cbSensor", Kind::Combo, "", {40, 104, 253, 21}, {.index = 3, .look = Window_Text_On_Window}},
    {1064, "cmdDetails", Kind::Button, ">>>", {425, 104, 50, 20}, {.style = Style::No_Key, .index = 3}},
    {1065, "cbSensor", Kind::Combo, "", {40, 129, 253, 21}, {.index = 4, .look = Window_Text_On_Window}},
    {1066, "cmdDetails", Kind::Button, ">>>", {425, 129, 50, 20}, {.style = Style::No_Key, .index = 4}},
    {1067, "cbSensor", Kind::Combo, "", {40, 154, 253, 21}, {.index = 5, .look = Window_Text_On_Window}},
    {1068, "cmdDetails", Kind::Button, ">>>", {425, 154, 50, 20}, {.style = Style::No_Key, .index = 5}},
    {1069, "cbSensor", Kind::Combo, "", {40, 179, 253, 21}, {.index = 6, .look = Window_Text_On_Window}},
    {1070, "cmdDetails", Kind::Button, ">>>", {425, 179, 50, 20}, {.style = Style::No_Key, .index = 6}},
    {1071, "cbSensor", Kind::Combo, "", {40, 204, 253, 21}, {.index = 7, .look = Window_Text_On_Window}},
    {1072, "cmdDetails", Kind::Button, ">>>", {425, 204, 50, 20}, {.style = Style::No_Key, .index = 7}},
    {1073, "cbSensor", Kind::Combo, "", {40, 229, 253, 21}, {.index = 8, .look = Window_Text_On_Window}},
    {1074, "cmdDetails", Kind::Button, ">>>", {425, 229, 50, 20}, {.style = Style::No_Key, .index = 8}},
    {1075, "cbSensor", Kind::Combo, "", {40, 254, 253, 21}, {.index = 9, .look = Window_Text_On_Window}},
    {1076, "cmdDetails", Kind::Button, ">>>", {425, 254, 50, 20}, {.style = Style::No_Key, .index = 9}},
    {1077, "cbSensor", Kind::Combo, "", {40, 279, 253, 21}, {.index = 10, .look = Window_Text_On_Window}},
    {1078, "cmdDetails", Kind::Button, ">>>", {425, 279, 50, 20}, {.style = Style::No_Key, .index = 10}},
    {1079, "cbSensor", Kind::Combo, "", {40, 304, 253, 21}, {.index = 11, .look = Window_Text_On_Window}},
    {1080, "cmdDetails", Kind::Button, ">>>", {425, 304, 50, 20}, {.style = Style::No_Key, .index = 11}},
    {1081, "cbSensor", Kind::Combo, "", {40, 329, 253, 21}, {.index = 12, .look = Window_Text_On_Window}},
    {1082, "cmdDetails", Kind::Button, ">>>", {425, 329, 50, 20}, {.style = Style::No_Key, .index = 12}},
    {1083, "cbSensor", Kind::Combo, "", {40, 354, 253, 21}, {.index = 13, .look = Window_Text_On_Window}},
    {1084, "cmdDetails", Kind::Button, ">>>", {425, 354, 50, 20}, {.style = Style::No_Key, .index = 13}},
    {1085, "cbSensor", Kind::Combo, "", {40, 379, 253, 21}, {.index = 14, .look = Window_Text_On_Window}},
    {1086, "cmdDetails", Kind::Button, ">>>", {425, 379, 50, 20}, {.style = Style::No_Key, .index = 14}},
    {1087, "cbSensor", Kind::Combo, "", {40, 404, 253, 21}, {.index = 15, .look = Window_Text_On_Window}},
    {1088, "cmdDetails", Kind::Button, ">>>", {425, 404, 50, 20}, {.style = Style::No_Key, .index = 15}},
    {1089, "cbSensor", Kind::Combo, "", {40, 429, 253, 21}, {.index = 16, .look = Window_Text_On_Window}},
    {1090, "cmdDetails", Kind::Button, ">>>", {425, 429, 50, 20}, {.style = Style::No_Key, .index = 16}},
    {1091, "cbSensor", Kind::Combo, "", {40, 454, 253, 21}, {.index = 17, .look = Window_Text_On_Window}},
    {1092, "cmdDetails", Kind::Button, ">>>", {425, 454, 50, 20}, {.style = Style::No_Key, .index = 17}},
    {1093, "cbSensor", Kind::Combo, "", {40, 479, 253, 21}, {.index = 18, .look = Window_Text_On_Window}},
    {1094, "cmdDetails", Kind::Button, ">>>", {425, 479, 50, 20}, {.style = Style::No_Key, .index = 18}},
    {1095, "cbSensor", Kind::Combo, "", {40, 504, 253, 21}, {.index = 19, .look = Window_Text_On_Window}},
    {1096, "cmdDetails", Kind::Button, ">>>", {425, 504, 50, 20}, {.style = Style::No_Key, .index = 19}},
    {1097, "cbSensor", Kind::Combo, "", {524, 29, 253, 21}, {.index = 20, .look = Window_Text_On_Window}},
    {1098, "cmdDetails", Kind::Button, ">>>", {911, 29, 50, 20}, {.style = Style::No_Key, .index = 20}},
    {1099, "cbSensor", Kind::Combo, "", {524, 54, 253, 21}, {.index = 21, .look = Window_Text_On_Window}},
    {1100, "cmdDetails", Kind::Button, ">>>", {911, 54, 50, 20}, {.style = Style::No_Key, .index = 21}},
    {1101, "cbSensor", Kind::Combo, "", {524, 79, 253, 21}, {.index = 22, .look = Window_Text_On_Window}},
    {1102, "cmdDetails", Kind::Button, ">>>", {911, 79, 50, 20}, {.style = Style::No_Key, .index = 22}},
    {1103, "cbSensor", Kind::Combo, "", {524, 104, 253, 21}, {.index = 23, .look = Window_Text_On_Window}},
    {1104, "cmdDetails", Kind::Button, ">>>", {911, 104, 50, 20}, {.style = Style::No_Key, .index = 23}},
    {1105, "cbSensor", Kind::Combo, "", {524, 129, 253, 21}, {.index = 24, .look = Window_Text_On_Window}},
    {1106, "cmdDetails", Kind::Button, ">>>", {911, 129, 50, 20}, {.style = Style::No_Key, .index = 24}},
    {1107, "cbSensor", Kind::Combo, "", {524, 154, 253, 21}, {.index = 25, .look = Window_Text_On_Window}},
    {1108, "cmdDetails", Kind::Button, ">>>", {911, 154, 50, 20}, {.style = Style::No_Key, .index = 25}},
    {1109, "cbSensor", Kind::Combo, "", {524, 179, 253, 21}, {.index = 26, .look = Window_Text_On_Window}},
    {1110, "cmdDetails", Kind::Button, ">>>", {911, 179, 50, 20}, {.style = Style::No_Key, .index = 26}},
    {1111, "cbSensor", Kind::Combo, "", {524, 204, 253, 21}, {.index = 27, .look = Window_Text_On_Window}},
    {1112, "cmdDetails", Kind::Button, ">>>", {911, 204, 50, 20}, {.style = Style::No_Key, .index = 27}},
    {1113, "cbSensor", Kind::Combo, "", {524, 229, 253, 21}, {.index = 28, .look = Window_Text_On_Window}},
    {1114, "cmdDetails", Kind::Button, ">>>", {911, 229, 50, 20}, {.style = Style::No_Key, .index = 28}},
    {1115, "cbSensor", Kind::Combo, "", {524, 254, 253, 21}, {.index = 29, .look = Window_Text_On_Window}},
    {1116, "cmdDetails", Kind::Button, ">>>", {911, 254, 50, 20}, {.style = Style::No_Key, .index = 29}},
    {1117, "cbSensor", Kind::Combo, "", {524, 279, 253, 21}, {.index = 30, .look = Window_Text_On_Window}},
    {1118, "cmdDetails", Kind::Button, ">>>", {911, 279, 50, 20}, {.style = Style::No_Key, .index = 30}},
    {1119, "cbSensor", Kind::Combo, "", {524, 304, 253, 21}, {.index = 31, .look = Window_Text_On_Window}},
    {1120, "cmdDetails", Kind::Button, ">>>", {911, 304, 50, 20}, {.style = Style::No_Key, .index = 31}},
    {1121, "cbSensor", Kind::Combo, "", {524, 329, 253, 21}, {.index = 32, .look = Window_Text_On_Window}},
    {1122, "cmdDetails", Kind::Button, ">>>", {911, 329, 50, 20}, {.style = Style::No_Key, .index = 32}},
    {1123, "cbSensor", Kind::Combo, "", {524, 354, 253, 21}, {.index = 33, .look = Window_Text_On_Window}},
    {1124, "cmdDetails", Kind::Button, ">>>", {911, 354, 50, 20}, {.style = Style::No_Key, .index = 33}},
    {1125, "cbSensor", Kind::Combo, "", {524, 379, 253, 21}, {.index = 34, .look = Window_Text_On_Window}},
    {1126, "cmdDetails", Kind::Button, ">>>", {911, 379, 50, 20}, {.style = Style::No_Key, .index = 34}},
    {1127, "cbSensor", Kind::Combo, "", {524, 404, 253, 21}, {.index = 35, .look = Window_Text_On_Window}},
    {1128, "cmdDetails", Kind::Button, ">>>", {911, 404, 50, 20}, {.style = Style::No_Key, .index = 35}},
    {1129, "cbSensor", Kind::Combo, "", {524, 429, 253, 21}, {.index = 36, .look = Window_Text_On_Window}},
    {1130, "cmdDetails", Kind::Button, ">>>", {911, 429, 50, 20}, {.style = Style::No_Key, .index = 36}},
    {1131, "cbSensor", Kind::Combo, "", {524, 454, 253, 21}, {.index = 37, .look = Window_Text_On_Window}},
    {1132, "cmdDetails", Kind::Button, ">>>", {911, 454, 50, 20}, {.style = Style::No_Key, .index = 37}},
    {1133, "cbSensor", Kind::Combo, "", {524, 479, 253, 21}, {.index = 38, .look = Window_Text_On_Window}},
    {1134, "cmdDetails", Kind::Button, ">>>", {911, 479, 50, 20}, {.style = Style::No_Key, .index = 38}},
    {1135, "cbSensor", Kind::Combo, "", {524, 504, 253, 21}, {.index = 39, .look = Window_Text_On_Window}},
    {1136, "cmdDetails", Kind::Button, ">>>", {911, 504, 50, 20}, {.style = Style::No_Key, .index = 39}},
    {1137, "lblLCD", Kind::Label, "", {296, 179, 127, 20}, {.style = Style::Sunken | Style::No_Key, .index = 6, .look = Window_Text_On_Face}},
    {1138, "lblLCD", Kind::Label, "", {296, 204, 127, 20}, {.style = Style::Sunken | Style::No_Key, .index = 7, .look = Window_Text_On_Face}},
    {1139, "lblLCD", Kind::Label, "", {296, 229, 127, 20}, {.style = Style::Sunken | Style::No_Key, .index = 8, .look = Window_Text_On_Face}},
    {1140, "lblLCD", Kind::Label, "", {296, 254, 127, 20}, {.style = Style::Sunken | Style::No_Key, .index = 9, .look = Window_Text_On_Face}},
    {1141, "lblLCD", Kind::Label, "", {296, 279, 127, 20}, {.style = Style::Sunken | Style::No_Key, .index = 10, .look = Window_Text_On_Face}},
    {1142, "lblLCD", Kind::Label, "", {296, 304, 127, 20}, {.style = Style::Sunken | Style::No_Key, .index = 11, .look = Window_Text_On_Face}},
    {1143, "lblLCD", Kind::Label, "", {296, 329, 127, 20}, {.style = Style::Sunken | Style::No_Key, .index = 12, .look = Window_Text_On_Face}},
    {1144, "lblLCD", Kind::Label, "", {296, 354, 127, 20}, {.style = Style::Sunken | Style::No_Key, .index = 13, .look = Window_Text_On_Face}},
    {1145, "lblLCD", Kind::Label, "", {296, 379, 127, 20}, {.style = Style::Sunken | Style::No_Key, .index = 14, .look = Window_Text_On_Face}},
    {1146, "lblLCD", Kind::Label, "", {296, 404, 127, 20}, {.style = Style::Sunken | Style::No_Key, .index = 15, .look = Window_Text_On_Face}},
    {1147, "lblLCD", Kind::Label, "", {296, 429, 127, 20}, {.style = Style::Sunken | Style::No_Key, .index = 16, .look = Window_Text_On_Face}},
    {1148, "lblLCD", Kind::Label, "", {296, 454, 127, 20}, {.style = Style::Sunken | Style::No_Key, .index = 17, .look = Window_Text_On_Face}},
    {1149, "lblLCD", Kind::Label, "", {296, 479, 127, 20}, {.style = Style::Sunken | Style::No_Key, .index = 18, .look = Window_Text_On_Face}},
    {1150, "lblLCD", Kind::Label, "", {296, 504, 127, 20}, {.style = Style::Sunken | Style::No_Key, .index = 19, .look = Window_Text_On_Face}},
    {1151, "lblLCD", Kind::Label, "", {781, 29, 127, 20}, {.style = Style::Sunken | Style::No_Key, .index = 20, .look = Window_Text_On_Face}},
    {1152, "lblLCD", Kind::Label, "", {781, 54, 127, 20}, {.style = Style::Sunken | Style::No_Key, .index = 21, .look = Window_Text_On_Face}},
    {1153, "lblLCD", Kind::Label, "", {781, 79, 127, 20}, {.style = Style::Sunken | Style::No_Key, .index = 22, .look = Window_Text_On_Face}},
    {1154, "lblLCD", Kind::Label, "", {781, 104, 127, 20}, {.style = Style::Sunken | Style::No_Key, .index = 23, .look = Window_Text_On_Face}},
    {1155, "lblLCD", Kind::Label, "", {781, 129, 127, 20}, {.style = Style::Sunken | Style::No_Key, .index = 24, .look = Window_Text_On_Face}},
    {1156, "lblLCD", Kind::Label, "", {781, 154, 127, 20}, {.style = Style::Sunken | Style::No_Key, .index = 25, .look = Window_Text_On_Face}},
    {1157, "lblLCD", Kind::Label, "", {781, 179, 127, 20}, {.style = Style::Sunken | Style::No_Key, .index = 26, .look = Window_Text_On_Face}},
    {1158, "lblLCD", Kind::Label, "", {781, 204, 127, 20}, {.style = Style::Sunken | Style::No_Key, .index = 27, .look = Window_Text_On_Face}},
    {1159, "lblLCD", Kind::Label, "", {781, 229, 127, 20}, {.style = Style::Sunken | Style::No_Key, .index = 28, .look = Window_Text_On_Face}},
    {1160, "lblLCD", Kind::Label, "", {781, 254, 127, 20}, {.style = Style::Sunken | Style::No_Key, .index = 29, .look = Window_Text_On_Face}},
    {1161, "lblLCD", Kind::Label, "", {781, 279, 127, 20}, {.style = Style::Sunken | Style::No_Key, .index = 30, .look = Window_Text_On_Face}},
    {1162, "lblLCD", Kind::Label, "", {781, 304, 127, 20}, {.style = Style::Sunken | Style::No_Key, .index = 31, .look = Window_Text_On_Face}},
    {1163, "lblLCD", Kind::Label, "", {781, 329, 127, 20}, {.style = Style::Sunken | Style::No_Key, .index = 32, .look = Window_Text_On_Face}},
    {1164, "lblLCD", Kind::Label, "", {781, 354, 127, 20}, {.style = Style::Sunken | Style::No_Key, .index = 33, .look = Window_Text_On_Face}},
    {1165, "lblLCD", Kind::Label, "", {781, 379, 127, 20}, {.style = Style::Sunken | Style::No_Key, .index = 34, .look = Window_Text_On_Face}},
    {1166, "lblLCD", Kind::Label, "", {781, 404, 127, 20}, {.style = Style::Sunken | Style::No_Key, .index = 35, .look = Window_Text_On_Face}},
    {1167, "lblLCD", Kind::Label, "", {781, 429, 127, 20}, {.style = Style::Sunken | Style::No_Key, .index = 36, .look = Window_Text_On_Face}},
    {1168, "lblLCD", Kind::Label, "", {781, 454, 127, 20}, {.style = Style::Sunken | Style::No_Key, .index = 37, .look = Window_Text_On_Face}},
    {1169, "lblLCD", Kind::Label, "", {781, 479, 127, 20}, {.style = Style::Sunken | Style::No_Key, .index = 38, .look = Window_Text_On_Face}},
    {1170, "lblLCD", Kind::Label, "", {781, 504, 127, 20}, {.style = Style::Sunken | Style::No_Key, .index = 39, .look = Window_Text_On_Face}},
};
// clang-format on

constexpr Colour Very_Light_Green = 0xDFFFDF;

// The labels S02, S03, S04, S08, S09, S10 first, then S01 and S07.
constexpr int Variant_Labels[] = {1, 2, 3, 7, 8, 9};
// Kept apart from the six above because these two get a different colour while the variant is on.
// The numbers are row indexes counted from zero, so 0 is S01 and 6 is S07. No row may stand in
// both lists: the edge list is painted second and would overwrite the colour of the first. Rows 4,
// 5, 10 and 11 (S05, S06, S11, S12) are in neither list and keep their colours, although they
// carry the same Analog_Class look in the table.
constexpr int Variant_Edge_Labels[] = {0, 6};

} // namespace

// Routes go by control name, so the two strings must be spelled exactly as in the control table.
// Each name occurs there forty times with indexes 0 to 39, which lets one entry serve every row:
// the handler's row argument tells the controls apart. For example, the list with id 1097 has
// index 20 and stands beside label S21, and the button with id 1136 has index 39 and stands beside
// S40. The labels have no route, so this table attaches no handler to them.
const Route<TMMESSEN0140> TMMESSEN0140::Routes[] = {
    {"cbSensor", Event::Sel_Change, &TMMESSEN0140::TMMESSEN0140_CBSENSOR_CBN_SELCHANGE},
    {"cmdDetails", Event::Clicked, &TMMESSEN0140::TMMESSEN0140_CMDDETAILS_BN_CLICKED},
};

// The base class is constructed first, with the page definition but without the controls, which
// follow in the body. While the base constructor runs, the global handle still has its earlier
// value, so code called from there cannot reach the new page through it. The body then works in a
// fixed order: handle, controls, rows.
TMMESSEN0140::TMMESSEN0140(QWidget* host) : Channel_Page(host, TMMESSEN0140_Page_Def, 0) {
    // Set before Build, so code that runs while the controls are being created already finds this
    // page through the handle. It overwrites whatever was there: if another page of this class
    // still exists, the handle now means the newer one, and the destructor's comparison accounts
    // for that.
    TMMESSEN0140_Handle = this;
    // The table and the routes go in together, as both use the same control names. Ids run from
    // 1000 to 1170 without a gap but follow no single rule per row: the list of row r is 1057 + 2r
    // and its button 1058 + 2r, while the LCD label is 1051 + r up to row 5 and 1131 + r from row
    // 6, so row 6 has 1137. Name and index identify a row's control more simply than its id.
    // Entries for row 0 leave out the index and take the default of Control_Def.
    Build(this, TMMESSEN0140_Controls, Routes);
    // Comes last because the rows are made up of controls from the table, and those are handed to
    // Build only in the call before. A new step that needs the rows of this page belongs after
    // this line.
    Take_Rows(Rows);
}

// This body runs before the destructors of the base classes, so the handle is already withdrawn
// while they take the rest of the page down. Code called during that time sees null, or a newer
// page, but not the half-destroyed one.
TMMESSEN0140::~TMMESSEN0140() {
    // Clears the handle only if it still means this page. If page A is built, then page B, the
    // handle holds B; destroying A must leave it alone, or B would become unreachable through it
    // while still in use. Destroying B afterwards matches and sets it to null.
    if (TMMESSEN0140_Handle == this)
        TMMESSEN0140_Handle = nullptr;
}

// Reached through the "cbSensor" route when the selection in a sensor list changes. The row is the
// index of that list within its control array, 0 to 39, and is one less than the number on the
// channel label: row 12 belongs to S13.
void TMMESSEN0140::TMMESSEN0140_CBSENSOR_CBN_SELCHANGE(int row) {
    // The row goes on unchanged and unchecked. Its range rests on the indexes in the control
    // table, so an entry added there with a higher index would arrive here with that number too.
    Sensor_Chosen(row);
}

// Reached through the "cmdDetails" route when a row's ">>>" button is clicked. Buttons and lists
// are numbered alike, so the row means the same channel here as in the selection handler: the
// button at (425, 54) has index 1, like the list to its left and label S02.
void TMMESSEN0140::TMMESSEN0140_CMDDETAILS_BN_CLICKED(int row) {
    Details_Clicked(row);
}

// Has the same signature as TMKOMMUNIKATION_Show, with parent, modal and user value, so the pages
// can be opened in the same way. The last two are left unnamed because this page does not use
// them: passing a modal value changes nothing here.
QWidget* TMMESSEN0140_Show(QWidget* parent, qint32 /*modal*/, qint32 /*user_value*/) {
    // Each call constructs another page; an existing one is neither looked up nor reused, and the
    // handle moves on to the new page. The parent becomes the host given to the constructor. The
    // caller receives the page as a plain QWidget and needs the global handle to get at its own
    // type.
    return new TMMESSEN0140(parent);
}

// Switches eight channel labels between two colour schemes. With variant true, S02 to S04 and S08
// to S10 turn Dark_Green while S01 and S07 turn Very_Light_Green; with false, all eight turn
// Light_Green. Each call sets the full background of all eight and does not depend on the state
// before, so repeating a call gives the same result. It finds the labels through Channel_Rows and
// does not consult the page handle.
void Colour_Variant_Labels(bool variant) {
    // Paints one label, chosen by its row index in Channel_Rows. Both loops share it, so the null
    // test and the unchanging second argument, 0, are written once and only the background differs
    // between calls.
    const auto paint = [](int element, Colour background) {
        // A row without a label is skipped, and the remaining rows are still painted. The index is
        // cast because the lists hold int while the table is indexed by size_t; a negative entry
        // would turn into a huge index, so the lists must hold only valid rows.
        if (QLabel* label = Channel_Rows.at(std::size_t(element)).kanal)
            Set_Control_Colours(label, 0, background);
    };
    // Six of the eight labels. The colour is chosen for each element from the same flag, so the
    // group changes as a whole: with variant true, element 7 makes S08 Dark_Green, and with false
    // it makes it Light_Green.
    for (int element : Variant_Labels)
        paint(element, variant ? Dark_Green : Light_Green);
    // The off colour is the same as in the loop above, so the two groups can be told apart only
    // while the variant is on. With true, elements 0 and 6 give S01 and S07 the background
    // 0xDFFFDF; with false they join the other six in Light_Green. A label added to either list is
    // therefore also painted Light_Green whenever the variant is off, whatever look the control
    // table gave it.
    for (int element : Variant_Edge_Labels)
        paint(element, variant ? Very_Light_Green : Light_Green);
}
