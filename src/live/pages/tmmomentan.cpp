/*
 * Lays out the page of instant values: three columns of twenty channel rows, each with channel
 * label, sensor name, reading and unit, and a colour legend at the foot. A constant table
 * describes the controls, and a check at compile time proves that each of the 4 x 60 row fields
 * stands in it exactly once. The constructor builds the controls from the table, then looks up the
 * row fields by name and index and stores them in four global arrays. Those arrays hold nothing of
 * a page until it is constructed, and each further page overwrites them.
 */
#include "live/pages/tmmomentan.h"

#include <algorithm>
#include <array>

// Entry k belongs to channel k + 1: entry 0 is the label S01, entry 59 the label S60. The
// TMMOMENTAN constructor fills this array and the three after it, and the same k means the same
// row in all four. Code that hides, moves or recolours a whole row therefore has to touch the same
// entry in each array.
Momentan_Handles Momentan_Label_Handles;
// The name fields have an empty caption in the table, as have the readings and units, so a new
// page shows bare rows until other code writes through these arrays. Only the channel labels carry
// their text, S01 to S60, from the start.
Momentan_Handles Momentan_Name_Handles;
// Three words stand for one thing here: the enumerator is Field::Value, the controls are called
// lblReading and the array speaks of readings. Handles_Of ties the enumerator to this array; the
// constructor ties it to the control name by position alone.
Momentan_Handles Momentan_Reading_Handles;
// In the left column the unit fields sit one pixel lower than the rest of their row, 42 against 41
// for S01, while in the other two columns all four fields of a row share one height. Code that
// pairs fields by position has to allow for that; pairing them by array index needs no exception.
Momentan_Handles Momentan_Unit_Handles;

namespace {

// The size has to hold the whole table. The unit fields of the right column end at 863 + 41 = 904
// and the legend ends at 531 + 20 = 551, so both lie within 911 by 566. Only 7 pixels are left on
// the right and 15 at the foot, so a wider right column or another line below the legend needs a
// larger page here.
constexpr Form_Def TMMOMENTAN_Page_Def{.form = "TMMOMENTAN",
                                       .caption = "Momentanwerte",
                                       .place = {0, 0, 911, 566},
                                       .help_context = 4000,
                                       .icon = "IMAGE_KONSTRUKTION"};

// The four fields of a channel row; also the handle array each one fills.
enum class Field { Label, Name, Value, Unit };

// The channel labels and the legend in the colours of the channel classes.
constexpr Control_Look Analog_Class{.text_colour = System_Window_Text,
                                    .back_colour = RGB(128, 255, 128)};
// Digital covers S13 to S15, index 12 to 14; S01 to S12 before them carry Analog_Class. The class
// of a channel is written row by row in the table and not worked out from the index, so moving the
// border between two classes means changing the look of each label concerned.
constexpr Control_Look Digital_Class{.text_colour = System_Window_Text,
                                     .back_colour = RGB(128, 255, 255)};
// State covers just S16 and S17, index 15 and 16. The legend label Label8 takes the same constant,
// so a change of colour here reaches both channel labels and the legend together. The other
// classes are tied to their legend labels in the same way.
constexpr Control_Look State_Class{.text_colour = System_Window_Text,
                                   .back_colour = RGB(128, 128, 255)};
// Serial is the largest class: S18 to S60, index 17 to 59, which is the last three rows of the
// left column and the whole of the other two. The left column is thus the only one with all four
// classes, in 12 + 3 + 2 + 3 rows.
constexpr Control_Look Serial_Class{.text_colour = System_Window_Text,
                                    .back_colour = RGB(199, 154, 162)};
// Shared by the 60 channel labels and lblAnalog. In the table below, a row's place follows from
// its index k: twenty rows to a column, 24 pixels apart. Its y is 41 + 24 * k on the left, 40 + 24
// * (k - 20) in the middle and 40 + 24 * (k - 40) on the right, so S04 with k = 3 stands at 113
// and S45 with k = 44 at 136. The entries are not sorted by row, and the four fields of one
// channel can lie far apart, so look for them by name and index.
constexpr Styles Channel_Label = Style::Border | Style::Centre | Style::No_Key;

// clang-format off
constexpr Control_Def TMMOMENTAN_Controls[] = {
    {1000, "lblAnalog", Kind::Label, "Analog", {7, 531, 128, 20}, {.style = Channel_Label, .look = Analog_Class}},
    {1001, "lblChannel", Kind::Label, "S04", {7, 113, 29, 20}, {.style = Channel_Label, .index = 3, .look = Analog_Class}},
    {1002, "lblChannel", Kind::Label, "S05", {7, 137, 29, 20}, {.style = Channel_Label, .index = 4, .look = Analog_Class}},
    {1003, "lblChannel", Kind::Label, "S10", {7, 257, 29, 20}, {.style = Channel_Label, .index = 9, .look = Analog_Class}},
    {1004, "lblChannel", Kind::Label, "S11", {7, 281, 29, 20}, {.style = Channel_Label, .index = 10, .look = Analog_Class}},
    {1005, "lblChannel", Kind::Label, "S12", {7, 305, 29, 20}, {.style = Channel_Label, .index = 11, .look = Analog_Class}},
    {1006, "lblChannel", Kind::Label, "S13", {7, 329, 29, 20}, {.style = Channel_Label, .index = 12, .look = Digital_Class}},
    {1007, "lblChannel", Kind::Label, "S14", {7, 353, 29, 20}, {.style = Channel_Label, .index = 13, .look = Digital_Class}},
    {1008, "lblChannel", Kind::Label, "S15", {7, 377, 29, 20}, {.style = Channel_Label, .index = 14, .look = Digital_Class}},
    {1009, "lblChannel", Kind::Label, "S16", {7, 401, 29, 20}, {.style = Channel_Label, .index = 15, .look = State_Class}},
    {1010, "lblChannel", Kind::Label, "S31", {309, 280, 29, 20}, {.style = Channel_Label, .index = 30, .look = Serial_Class}},
    {1011, "lblChannel", Kind::Label, "S32", {309, 304, 29, 20}, {.style = Channel_Label, .index = 31, .look = Serial_Class}},
    {1012, "lblChannel", Kind::Label, "S33", {309, 328, 29, 20}, {.style = Channel_Label, .index = 32, .look = Serial_Class}},
    {1013, "lblChannel", Kind::Label, "S34", {309, 352, 29, 20}, {.style = Channel_Label, .index = 33, .look = Serial_Class}},
    {1014, "lblChannel", Kind::Label, "S35", {309, 376, 29, 20}, {.style = Channel_Label, .index = 34, .look = Serial_Class}},
    {1015, "lblChannel", Kind::Label, "S36", {309, 400, 29, 20}, {.style = Channel_Label, .index = 35, .look = Serial_Class}},
    {1016, "lblChannel", Kind::Label, "S37", {309, 424, 29, 20}, {.style = Channel_Label, .index = 36, .look = Serial_Class}},
    {1017, "lblChannel", Kind::Label, "S38", {309, 448, 29, 20}, {.style = Channel_Label, .index = 37, .look = Serial_Class}},
    {1018, "lblChannel", Kind::Label, "S39", {309, 472, 29, 20}, {.style = Channel_Label, .index = 38, .look = Serial_Class}},
    {1019, "lblChannel", Kind::Label, "S40", {309, 496, 29, 20}, {.style = Channel_Label, .index = 39, .look = Serial_Class}},
    {1020, "lblChannel", Kind::Label, "S41", {612, 40, 29, 20}, {.style = Channel_Label, .index = 40, .look = Serial_Class}},
    {1021, "lblChannel", Kind::Label, "S42", {612, 64, 29, 20}, {.style = Channel_Label, .index = 41, .look = Serial_Class}},
    {1022, "lblChannel", Kind::Label, "S43", {612, 88, 29, 20}, {.style = Channel_Label, .index = 42, .look = Serial_Class}},
    {1023, "lblChannel", Kind::Label, "S44", {612, 112, 29, 20}, {.style = Channel_Label, .index = 43, .look = Serial_Class}},
    {1024, "lblChannel", Kind::Label, "S45", {612, 136, 29, 20}, {.style = Channel_Label, .index = 44, .look = Serial_Class}},
    {1025, "lblChannel", Kind::Label, "S46", {612, 160, 29, 20}, {.style = Channel_Label, .index = 45, .look = Serial_Class}},
    {1026, "lblChannel", Kind::Label, "S47", {612, 184, 29, 20}, {.style = Channel_Label, .index = 46, .look = Serial_Class}},
    {1027, "lblChannel", Kind::Label, "S48", {612, 208, 29, 20}, {.style = Channel_Label, .index = 47, .look = Serial_Class}},
    {1028, "lblChannel", Kind::Label, "S49", {612, 232, 29, 20}, {.style = Channel_Label, .index = 48, .look = Serial_Class}},
    {1029, "lblChannel", Kind::Label, "S50", {612, 256, 29, 20}, {.style = Channel_Label, .index = 49, .look = Serial_Class}},
    {1030, "lblChannel", Kind::Label, "S51", {612, 280, 29, 20}, {.style = Channel_Label, .index = 50, .look = Serial_Class}},
    {1031, "lblChannel", Kind::Label, "S52", {612, 304, 29, 20}, {.style = Channel_Label, .index = 51, .look = Serial_Class}},
    {1032, "lblChannel", Kind::Label, "S53", {612, 328, 29, 20}, {.style = Channel_Label, .index = 52, .look = Serial_Class}},
    {1033, "lblChannel", Kind::Label, "S54", {612, 352, 29, 20}, {.style = Channel_Label, .index = 53, .look = Serial_Class}},
    {1034, "lblChannel", Kind::Label, "S55", {612, 376, 29, 20}, {.style = Channel_Label, .index = 54, .look = Serial_Class}},
    {1035, "lblChannel", Kind::Label, "S56", {612, 400, 29, 20}, {.style = Channel_Label, .index = 55, .look = Serial_Class}},
    {1036, "lblChannel", Kind::Label, "S57", {612, 424, 29, 20}, {.style = Channel_Label, .index = 56, .look = Serial_Class}},
    {1037, "lblChannel", Kind::Label, "S58", {612, 448, 29, 20}, {.style = Channel_Label, .index = 57, .look = Serial_Class}},
    {1038, "lblChannel", Kind::Label, "S59", {612, 472, 29, 20}, {.style = Channel_Label, .index = 58, .look = Serial_Class}},
    {1039, "lblChannel", Kind::Label, "S60", {612, 496, 29, 20}, {.style = Channel_Label, .index = 59, .look = Serial_Class}},
    {1040, "lblName", Kind::Label, "", {39, 113, 127, 20}, {.style = Style::Sunken, .index = 3, .look = Window_Text_On_Face}},
    {1041, "lblName", Kind::Label, "", {39, 137, 127, 20}, {.style = Style::Sunken, .index = 4, .look = Window_Text_On_Face}},
    {1042, "lblName", Kind::Label, "", {39, 233, 127, 20}, {.style = Style::Sunken, .index = 8, .look = Window_Text_On_Face}},
    {1043, "lblName", Kind::Label, "", {39, 257, 127, 20}, {.style = Style::Sunken, .index = 9, .look = Window_Text_On_Face}},
    {1044, "lblName", Kind::Label, "", {39, 281, 127, 20}, {.style = Style::Sunken, .index = 10, .look = Window_Text_On_Face}},
    {1045, "lblName", Kind::Label, "", {39, 305, 127, 20}, {.style = Style::Sunken, .index = 11, .look = Window_Text_On_Face}},
    {1046, "lblName", Kind::Label, "", {39, 329, 127, 20}, {.style = Style::Sunken, .index = 12, .look = Window_Text_On_Face}},
    {1047, "lblName", Kind::Label, "", {39, 353, 127, 20}, {.style = Style::Sunken, .index = 13, .look = Window_Text_On_Face}},
    {1048, "lblName", Kind::Label, "", {39, 377, 127, 20}, {.style = Style::Sunken, .index = 14, .look = Window_Text_On_Face}},
    {1049, "lblName", Kind::Label, "", {39, 401, 127, 20}, {.style = Style::Sunken, .index = 15, .look = Window_Text_On_Face}},
    {1050, "lblName", Kind::Label, "", {341, 280, 127, 20}, {.style = Style::Sunken, .index = 30, .look = Window_Text_On_Face}},
    {1051, "lblName", Kind::Label, "", {341, 304, 127, 20}, {.style = Style::Sunken, .index = 31, .look = Window_Text_On_Face}},
    {1052, "lblName", Kind::Label, "", {341, 328, 127, 20}, {.style = Style::Sunken, .index = 32, .look = Window_Text_On_Face}},
    {1053, "lblName", Kind::Label, "", {341, 352, 127, 20}, {.style = Style::Sunken, .index = 33, .look = Window_Text_On_Face}},
    {1054, "lblName", Kind::Label, "", {341, 376, 127, 20}, {.style = Style::Sunken, .index = 34, .look = Window_Text_On_Face}},
    {1055, "lblName", Kind::Label, "", {341, 400, 127, 20}, {.style = Style::Sunken, .index = 35, .look = Window_Text_On_Face}},
    {1056, "lblName", Kind::Label, "", {341, 424, 127, 20}, {.style = Style::Sunken, .index = 36, .look = Window_Text_On_Face}},
    {1057, "lblName", Kind::Label, "", {341, 448, 127, 20}, {.style = Style::Sunken, .index = 37, .look = Window_Text_On_Face}},
    {1058, "lblName", Kind::Label, "", {341, 472, 127, 20}, {.style = Style::Sunken, .index = 38, .look = Window_Text_On_Face}},
    {1059, "lblName", Kind::Label, "", {341, 496, 127, 20}, {.style = Style::Sunken, .index = 39, .look = Window_Text_On_Face}},
    {1060, "lblName", Kind::Label, "", {644, 40, 127, 20}, {.style = Style::Sunken, .index = 40, .look = Window_Text_On_Face}},
    {1061, "lblName", Kind::Label, "", {644, 64, 127, 20}, {.style = Style::Sunken, .index = 41, .look = Window_Text_On_Face}},
    {1062, "lblName", Kind::Label, "", {644, 88, 127, 20}, {.style = Style::Sunken, .index = 42, .look = Window_Text_On_Face}},
    {1063, "lblName", Kind::Label, "", {644, 112, 127, 20}, {.style = Style::Sunken, .index = 43, .look = Window_Text_On_Face}},
    {1064, "lblName", Kind::Label, "", {644, 136, 127, 20}, {.style = Style::Sunken, .index = 44, .look = Window_Text_On_Face}},
    {1065, "lblName", Kind::Label, "", {644, 160, 127, 20}, {.style = Style::Sunken, .index = 45, .look = Window_Text_On_Face}},
    {1066, "lblName", Kind::Label, "", {644, 184, 127, 20}, {.style = Style::Sunken, .index = 46, .look = Window_Text_On_Face}},
    {1067, "lblName", Kind::Label, "", {644, 208, 127, 20}, {.style = Style::Sunken, .index = 47, .look = Window_Text_On_Face}},
    {1068, "lblName", Kind::Label, "", {644, 232, 127, 20}, {.style = Style::Sunken, .index = 48, .look = Window_Text_On_Face}},
    {1069, "lblName", Kind::Label, "", {644, 256, 127, 20}, {.style = Style::Sunken, .index = 49, .look = Window_Text_On_Face}},
    {1070, "lblName", Kind::Label, "", {644, 280, 127, 20}, {.style = Style::Sunken, .index = 50, .look = Window_Text_On_Face}},
    {1071, "lblName", Kind::Label, "", {644, 304, 127, 20}, {.style = Style::Sunken, .index = 51, .look = Window_Text_On_Face}},
    {1072, "lblName", Kind::Label, "", {644, 328, 127, 20}, {.style = Style::Sunken, .index = 52, .look = Window_Text_On_Face}},
    {1073, "lblName", Kind::Label, "", {644, 352, 127, 20}, {.style = Style::Sunken, .index = 53, .look = Window_Text_On_Face}},
    {1074, "lblName", Kind::Label, "", {644, 376, 127, 20}, {.style = Style::Sunken, .index = 54, .look = Window_Text_On_Face}},
    {1075, "lblName", Kind::Label, "", {644, 400, 127, 20}, {.style = Style::Sunken, .index = 55, .look = Window_Text_On_Face}},
    {1076, "lblName", Kind::Label, "", {644, 424, 127, 20}, {.style = Style::Sunken, .index = 56, .look = Window_Text_On_Face}},
    {1077, "lblName", Kind::Label, "", {644, 448, 127, 20}, {.style = Style::Sunken, .index = 57, .look = Window_Text_On_Face}},
    {1078, "lblName", Kind::Label, "", {644, 472, 127, 20}, {.style = Style::Sunken, .index = 58, .look = Window_Text_On_Face}},
    {1079, "lblName", Kind::Label, "", {644, 496, 127, 20}, {.style = Style::Sunken, .index = 59, .look = Window_Text_On_Face}},
    {1080, "lblReading", Kind::Label, "", {170, 113, 83, 20}, {.style = Style::Sunken, .index = 3, .look = Window_Text_On_Face}},
    {1081, "lblReading", Kind::Label, "", {170, 233, 83, 20}, {.style = Style::Sunken, .index = 8, .look = Window_Text_On_Face}},
    {1082, "lblReading", Kind::Label, "", {170, 257, 83, 20}, {.style = Style::Sunken, .index = 9, .look = Window_Text_On_Face}},
    {1083, "lblReading", Kind::Label, "", {170, 281, 83, 20}, {.style = Style::Sunken, .index = 10, .look = Window_Text_On_Face}},
    {1084, "lblReading", Kind::Label, "", {170, 305, 83, 20}, {.style = Style::Sunken, .index = 11, .look = Window_Text_On_Face}},
    {1085, "lblReading", Kind::Label, "", {170, 329, 83, 20}, {.style = Style::Sunken, .index = 12, .look = Window_Text_On_Face}},
    {1086, "lblReading", Kind::Label, "", {170, 353, 83, 20}, {.style = Style::Sunken, .index = 13, .look = Window_Text_On_Face}},
    {1087, "lblReading", Kind::Label, "", {170, 377, 83, 20}, {.style = Style::Sunken, .index = 14, .look = Window_Text_On_Face}},
    {1088, "lblReading", Kind::Label, "", {170, 401, 83, 20}, {.style = Style::Sunken, .index = 15, .look = Window_Text_On_Face}},
    {1089, "lblReading", Kind::Label, "", {472, 256, 83, 20}, {.style = Style::Sunken, .index = 29, .look = Window_Text_On_Face}},
    {1090, "lblReading", Kind::Label, "", {472, 280, 83, 20}, {.style = Style::Sunken, .index = 30, .look = Window_Text_On_Face}},
    {1091, "lblReading", Kind::Label, "", {472, 304, 83, 20}, {.style = Style::Sunken, .index = 31, .look = Window_Text_On_Face}},
    {1092, "lblReading", Kind::Label, "", {472, 328, 83, 20}, {.style = Style::Sunken, .index = 32, .look = Window_Text_On_Face}},
    {1093, "lblReading", Kind::Label, "", {472, 352, 83, 20}, {.style = Style::Sunken, .index = 33, .look = Window_Text_On_Face}},
    {1094, "lblReading", Kind::Label, "", {472, 376, 83, 20}, {.style = Style::Sunken, .index = 34, .look = Window_Text_On_Face}},
    {1095, "lblReading", Kind::Label, "", {472, 400, 83, 20}, {.style = Style::Sunken, .index = 35, .look = Window_Text_On_Face}},
    {1096, "lblReading", Kind::Label, "", {472, 424, 83, 20}, {.style = Style::Sunken, .index = 36, .look = Window_Text_On_Face}},
    {1097, "lblReading", Kind::Label, "", {472, 448, 83, 20}, {.style = Style::Sunken, .index = 37, .look = Window_Text_On_Face}},
    {1098, "lblReading", Kind::Label, "", {472, 472, 83, 20}, {.style = Style::Sunken, .index = 38, .look = Window_Text_On_Face}},
    {1099, "lblReading", Kind::Label, "", {472, 496, 83, 20}, {.style = Style::Sunken, .index = 39, .look = Window_Text_On_Face}},
    {1100, "lblReading", Kind::Label, "", {775, 40, 83, 20}, {.style = Style::Sunken, .index = 40, .look = Window_Text_On_Face}},
    {1101, "lblReading", Kind::Label, "", {775, 64, 83, 20}, {.style = Style::Sunken, .index = 41, .look = Window_Text_On_Face}},
    {1102, "lblReading", Kind::Label, "", {775, 88, 83, 20}, {.style = Style::Sunken, .index = 42, .look = Window_Text_On_Face}},
    {1103, "lblReading", Kind::Label, "", {775, 112, 83, 20}, {.style = Style::Sunken, .index = 43, .look = Window_Text_On_Face}},
    {1104, "lblReading", Kind::Label, "", {775, 136, 83, 20}, {.style = Style::Sunken, .index = 44, .look = Window_Text_On_Face}},
    {1105, "lblReading", Kind::Label, "", {775, 160, 83, 20}, {.style = Style::Sunken, .index = 45, .look = Window_Text_On_Face}},
    {1106, "lblReading", Kind::Label, "", {775, 184, 83, 20}, {.style = Style::Sunken, .index = 46, .look = Window_Text_On_Face}},
    {1107, "lblReading", Kind::Label, "", {775, 208, 83, 20}, {.style = Style::Sunken, .index = 47, .look = Window_Text_On_Face}},
    {1108, "lblReading", Kind::Label, "", {775, 232, 83, 20}, {.style = Style::Sunken, .index = 48, .look = Window_Text_On_Face}},
    {1109, "lblReading", Kind::Label, "", {775, 256, 83, 20}, {.style = Style::Sunken, .index = 49, .look = Window_Text_On_Face}},
    {1110, "lblReading", Kind::Label, "", {775, 280, 83, 20}, {.style = Style::Sunken, .index = 50, .look = Window_Text_On_Face}},
    {1111, "lblReading", Kind::Label, "", {775, 304, 83, 20}, {.style = Style::Sunken, .index = 51, .look = Window_Text_On_Face}},
    {1112, "lblReading", Kind::Label, "", {775, 328, 83, 20}, {.style = Style::Sunken, .index = 52, .look = Window_Text_On_Face}},
    {1113, "lblReading", Kind::Label, "", {775, 352, 83, 20}, {.style = Style::Sunken, .index = 53, .look = Window_Text_On_Face}},
    {1114, "lblReading", Kind::Label, "", {775, 376, 83, 20}, {.style = Style::Sunken, .index = 54, .look = Window_Text_On_Face}},
    {1115, "lblReading", Kind::Label, "", {775, 400, 83, 20}, {.style = Style::Sunken, .index = 55, .look = Window_Text_On_Face}},
    {1116, "lblReading", Kind::Label, "", {775, 424, 83, 20}, {.style = Style::Sunken, .index = 56, .look = Window_Text_On_Face}},
    {1117, "lblReading", Kind::Label, "", {775, 448, 83, 20}, {.style = Style::Sunken, .index = 57, .look = Window_Text_On_Face}},
    {1118, "lblReading", Kind::Label, "", {775, 472, 83, 20}, {.style = Style::Sunken, .index = 58, .look = Window_Text_On_Face}},
    {1119, "lblReading", Kind::Label, "", {775, 496, 83, 20}, {.style = Style::Sunken, .index = 59, .look = Window_Text_On_Face}},
    {1120, "lblUnit", Kind::Label, "", {258, 90, 41, 20}, {.style = Style::Sunken, .index = 2, .look = Window_Text_On_Face}},
    {1121, "lblUnit", Kind::Label, "", {258, 114, 41, 20}, {.style = Style::Sunken, .index = 3, .look = Window_Text_On_Face}},
    {1122, "lblUnit", Kind::Label, "", {258, 234, 41, 20}, {.style = Style::Sunken, .index = 8, .look = Window_Text_On_Face}},
    {1123, "lblUnit", Kind::Label, "", {258, 258, 41, 20}, {.style = Style::Sunken, .index = 9, .look = Window_Text_On_Face}},
    {1124, "lblUnit", Kind::Label, "", {258, 282, 41, 20}, {.style = Style::Sunken, .index = 10, .look = Window_Text_On_Face}},
    {1125, "lblUnit", Kind::Label, "", {258, 306, 41, 20}, {.style = Style::Sunken, .index = 11, .look = Window_Text_On_Face}},
    {1126, "lblUnit", Kind::Label, "", {258, 330, 41, 20}, {.style = Style::Sunken, .index = 12, .look = Window_Text_On_Face}},
    {1127, "lblUnit", Kind::Label, "", {258, 354, 41, 20}, {.style = Style::Sunken, .index = 13, .look = Window_Text_On_Face}},
    {1128, "lblUnit", Kind::Label, "", {258, 378, 41, 20}, {.style = Style::Sunken, .index = 14, .look = Window_Text_On_Face}},
    {1129, "lblUnit", Kind::Label, "", {560, 256, 41, 20}, {.style = Style::Sunken, .index = 29, .look = Window_Text_On_Face}},
    {1130, "lblUnit", Kind::Label, "", {560, 280, 41, 20}, {.style = Style::Sunken, .index = 30, .look = Window_Text_On_Face}},
    {1131, "lblUnit", Kind::Label, "", {560, 304, 41, 20}, {.style = Style::Sunken, .index = 31, .look = Window_Text_On_Face}},
    {1132, "lblUnit", Kind::Label, "", {560, 328, 41, 20}, {.style = Style::Sunken, .index = 32, .look = Window_Text_On_Face}},
    {1133, "lblUnit", Kind::Label, "", {560, 352, 41, 20}, {.style = Style::Sunken, .index = 33, .look = Window_Text_On_Face}},
    {1134, "lblUnit", Kind::Label, "", {560, 376, 41, 20}, {.style = Style::Sunken, .index = 34, .look = Window_Text_On_Face}},
    {1135, "lblUnit", Kind::Label, "", {560, 400, 41, 20}, {.style = Style::Sunken, .index = 35, .look = Window_Text_On_Face}},
    {1136, "lblUnit", Kind::Label, "", {560, 424, 41, 20}, {.style = Style::Sunken, .index = 36, .look = Window_Text_On_Face}},
    {1137, "lblUnit", Kind::Label, "", {560, 448, 41, 20}, {.style = Style::Sunken, .index = 37, .look = Window_Text_On_Face}},
    {1138, "lblUnit", Kind::Label, "", {560, 472, 41, 20}, {.style = Style::Sunken, .index = 38, .look = Window_Text_On_Face}},
    {1139, "lblUnit", Kind::Label, "", {560, 496, 41, 20}, {.style = Style::Sunken, .index = 39, .look = Window_Text_On_Face}},
    {1140, "lblUnit", Kind::Label, "", {863, 40, 41, 20}, {.style = Style::Sunken, .index = 40, .look = Window_Text_On_Face}},
    {1141, "lblUnit", Kind::Label, "", {863, 64, 41, 20}, {.style = Style::Sunken, .index = 41, .look = Window_Text_On_Face}},
    {1142, "lblUnit", Kind::Label, "", {863, 88, 41, 20}, {.style = Style::Sunken, .index = 42, .look = Window_Text_On_Face}},
    {1143, "lblUnit", Kind::Label, "", {863, 112, 41, 20}, {.style = Style::Sunken, .index = 43, .look = Window_Text_On_Face}},
    {1144, "lblUnit", Kind::Label, "", {863, 136, 41, 20}, {.style = Style::Sunken, .index = 44, .look = Window_Text_On_Face}},
    {1145, "lblUnit", Kind::Label, "", {863, 160, 41, 20}, {.style = Style::Sunken, .index = 45, .look = Window_Text_On_Face}},
    {1146, "lblUnit", Kind::Label, "", {863, 184, 41, 20}, {.style = Style::Sunken, .index = 46, .look = Window_Text_On_Face}},
    {1147, "lblUnit", Kind::Label, "", {863, 208, 41, 20}, {.style = Style::Sunken, .index = 47, .look = Window_Text_On_Face}},
    {1148, "lblUnit", Kind::Label, "", {863, 232, 41, 20}, {.style = Style::Sunken, .index = 48, .look = Window_Text_On_Face}},
    {1149, "lblUnit", Kind::Label, "", {863, 256, 41, 20}, {.style = Style::Sunken, .index = 49, .look = Window_Text_On_Face}},
    {1150, "lblUnit", Kind::Label, "", {863, 280, 41, 20}, {.style = Style::Sunken, .index = 50, .look = Window_Text_On_Face}},
    {1151, "lblUnit", Kind::Label, "", {863, 304, 41, 20}, {.style = Style::Sunken, .index = 51, .look = Window_Text_On_Face}},
    {1152, "lblUnit", Kind::Label, "", {863, 328, 41, 20}, {.style = Style::Sunken, .index = 52, .look = Window_Text_On_Face}},
    {1153, "lblUnit", Kind::Label, "", {863, 352, 41, 20}, {.style = Style::Sunken, .index = 53, .look = Window_Text_On_Face}},
    {1154, "lblUnit", Kind::Label, "", {863, 376, 41, 20}, {.style = Style::Sunken, .index = 54, .look = Window_Text_On_Face}},
    {1155, "lblUnit", Kind::Label, "", {863, 400, 41, 20}, {.style = Style::Sunken, .index = 55, .look = Window_Text_On_Face}},
    {1156, "lblUnit", Kind::Label, "", {863, 424, 41, 20}, {.style = Style::Sunken, .index = 56, .look = Window_Text_On_Face}},
    {1157, "lblUnit", Kind::Label, "", {863, 448, 41, 20}, {.style = Style::Sunken, .index = 57, .look = Window_Text_On_Face}},
    {1158, "lblUnit", Kind::Label, "", {863, 472, 41, 20}, {.style = Style::Sunken, .index = 58, .look = Window_Text_On_Face}},
    {1159, "lblUnit", Kind::Label, "", {863, 496, 41, 20}, {.style = Style::Sunken, .index = 59, .look = Window_Text_On_Face}},
    {1160, "Label4", Kind::Label, "Sensor:", {344, 16, 122, 20}, {.index = 1}},
    {1161, "Label5", Kind::Label, "Messwert:", {472, 16, 84, 20}, {.index = 1}},
    {1162, "Label4", Kind::Label, "Sensor:", {644, 12, 122, 20}, {.index = 2}},
    {1163, "Label5", Kind::Label, "Messwert:", {776, 12, 84, 20}, {.index = 2}},
    {1164, "lblReading", Kind::Label, "", {170, 65, 83, 20}, {.style = Style::Sunken, .index = 1, .look = Window_Text_On_Face}},
    {1165, "lblName", Kind::Label, "", {39, 65, 127, 20}, {.style = Style::Sunken, .index = 1, .look = Window_Text_On_Face}},
    {1166, "lblChannel", Kind::Label, "S02", {7, 65, 29, 20}, {.style = Channel_Label, .index = 1, .look = Analog_Class}},
    {1167, "lblUnit", Kind::Label, "", {258, 66, 41, 20}, {.style = Style::Sunken, .index = 1, .look = Window_Text_On_Face}},
    {1168, "lblReading", Kind::Label, "", {170, 89, 83, 20}, {.style = Style::Sunken, .index = 2, .look = Window_Text_On_Face}},
    {1169, "lblName", Kind::Label, "", {39, 89, 127, 20}, {.style = Style::Sunken, .index = 2, .look = Window_Text_On_Face}},
    {1170, "lblChannel", Kind::Label, "S03", {7, 89, 29, 20}, {.style = Channel_Label, .index = 2, .look = Analog_Class}},
    {1171, "lblReading", Kind::Label, "", {170, 137, 83, 20}, {.style = Style::Sunken, .index = 4, .look = Window_Text_On_Face}},
    {1172, "lblChannel", Kind::Label, "S08", {7, 209, 29, 20}, {.style = Channel_Label, .index = 7, .look = Analog_Class}},
    {1173, "lblUnit", Kind::Label, "", {258, 186, 41, 20}, {.style = Style::Sunken, .index = 6, .look = Window_Text_On_Face}},
    {1174, "lblReading", Kind::Label, "", {170, 185, 83, 20}, {.style = Style::Sunken, .index = 6, .look = Window_Text_On_Face}},
    {1175, "lblName", Kind::Label, "", {39, 209, 127, 20}, {.style = Style::Sunken, .index = 7, .look = Window_Text_On_Face}},
    {1176, "lblChannel", Kind::Label, "S09", {7, 233, 29, 20}, {.style = Channel_Label, .index = 8, .look = Analog_Class}},
    {1177, "lblUnit", Kind::Label, "", {258, 210, 41, 20}, {.style = Style::Sunken, .index = 7, .look = Window_Text_On_Face}},
    {1178, "lblReading", Kind::Label, "", {170, 209, 83, 20}, {.style = Style::Sunken, .index = 7, .look = Window_Text_On_Face}},
    {1179, "lblName", Kind::Label, "", {39, 161, 127, 20}, {.style = Style::Sunken, .index = 5, .look = Window_Text_On_Face}},
    {1180, "lblChannel", Kind::Label, "S06", {7, 161, 29, 20}, {.style = Channel_Label, .index = 5, .look = Analog_Class}},
    {1181, "lblUnit", Kind::Label, "", {258, 138, 41, 20}, {.style = Style::Sunken, .index = 4, .look = Window_Text_On_Face}},
    {1182, "lblReading", Kind::Label, "", {170, 161, 83, 20}, {.style = Style::Sunken, .index = 5, .look = Window_Text_On_Face}},
    {1183, "lblName", Kind::Label, "", {39, 185, 127, 20}, {.style = Style::Sunken, .index = 6, .look = Window_Text_On_Face}},
    {1184, "lblChannel", Kind::Label, "S07", {7, 185, 29, 20}, {.style = Channel_Label, .index = 6, .look = Analog_Class}},
    {1185, "lblUnit", Kind::Label, "", {258, 162, 41, 20}, {.style = Style::Sunken, .index = 5, .look = Window_Text_On_Face}},
    {1186, "lblUnit", Kind::Label, "", {258, 402, 41, 20}, {.style = Style::Sunken, .index = 15, .look = Window_Text_On_Face}},
    {1187, "lblReading", Kind::Label, "", {472, 136, 83, 20}, {.style = Style::Sunken, .index = 24, .look = Window_Text_On_Face}},
    {1188, "lblName", Kind::Label, "", {341, 136, 127, 20}, {.style = Style::Sunken, .index = 24, .look = Window_Text_On_Face}},
    {1189, "lblChannel", Kind::Label, "S25", {309, 136, 29, 20}, {.style = Channel_Label, .index = 24, .look = Serial_Class}},
    {1190, "lblUnit", Kind::Label, "", {560, 136, 41, 20}, {.style = Style::Sunken, .index = 24, .look = Window_Text_On_Face}},
    {1191, "lblReading", Kind::Label, "", {472, 160, 83, 20}, {.style = Style::Sunken, .index = 25, .look = Window_Text_On_Face}},
    {1192, "lblName", Kind::Label, "", {341, 160, 127, 20}, {.style = Style::Sunken, .index = 25, .look = Window_Text_On_Face}},
    {1193, "lblChannel", Kind::Label, "S26", {309, 160, 29, 20}, {.style = Channel_Label, .index = 25, .look = Serial_Class}},
    {1194, "lblUnit", Kind::Label, "", {560, 88, 41, 20}, {.style = Style::Sunken, .index = 22, .look = Window_Text_On_Face}},
    {1195, "lblReading", Kind::Label, "", {472, 88, 83, 20}, {.style = Style::Sunken, .index = 22, .look = Window_Text_On_Face}},
    {1196, "lblName", Kind::Label, "", {341, 88, 127, 20}, {.style = Style::Sunken, .index = 22, .look = Window_Text_On_Face}},
    {1197, "lblChannel", Kind::Label, "S24", {309, 112, 29, 20}, {.style = Channel_Label, .index = 23, .look = Serial_Class}},
    {1198, "lblUnit", Kind::Label, "", {560, 112, 41, 20}, {.style = Style::Sunken, .index = 23, .look = Window_Text_On_Face}},
    {1199, "lblReading", Kind::Label, "", {472, 112, 83, 20}, {.style = Style::Sunken, .index = 23, .look = Window_Text_On_Face}},
    {1200, "lblName", Kind::Label, "", {341, 112, 127, 20}, {.style = Style::Sunken, .index = 23, .look = Window_Text_On_Face}},
    {1201, "lblUnit", Kind::Label, "", {560, 160, 41, 20}, {.style = Style::Sunken, .index = 25, .look = Window_Text_On_Face}},
    {1202, "lblName", Kind::Label, "", {341, 232, 127, 20}, {.style = Style::Sunken, .index = 28, .look = Window_Text_On_Face}},
    {1203, "lblChannel", Kind::Label, "S29", {309, 232, 29, 20}, {.style = Channel_Label, .index = 28, .look = Serial_Class}},
    {1204, "lblUnit", Kind::Label, "", {560, 208, 41, 20}, {.style = Style::Sunken, .index = 27, .look = Window_Text_On_Face}},
    {1205, "lblReading", Kind::Label, "", {472, 232, 83, 20}, {.style = Style::Sunken, .index = 28, .look = Window_Text_On_Face}},
    {1206, "lblName", Kind::Label, "", {341, 256, 127, 20}, {.style = Style::Sunken, .index = 29, .look = Window_Text_On_Face}},
    {1207, "lblChannel", Kind::Label, "S30", {309, 256, 29, 20}, {.style = Channel_Label, .index = 29, .look = Serial_Class}},
    {1208, "lblUnit", Kind::Label, "", {560, 232, 41, 20}, {.style = Style::Sunken, .index = 28, .look = Window_Text_On_Face}},
    {1209, "lblReading", Kind::Label, "", {472, 184, 83, 20}, {.style = Style::Sunken, .index = 26, .look = Window_Text_On_Face}},
    {1210, "lblName", Kind::Label, "", {341, 184, 127, 20}, {.style = Style::Sunken, .index = 26, .look = Window_Text_On_Face}},
    {1211, "lblChannel", Kind::Label, "S27", {309, 184, 29, 20}, {.style = Channel_Label, .index = 26, .look = Serial_Class}},
    {1212, "lblUnit", Kind::Label, "", {560, 184, 41, 20}, {.style = Style::Sunken, .index = 26, .look = Window_Text_On_Face}},
    {1213, "lblReading", Kind::Label, "", {472, 208, 83, 20}, {.style = Style::Sunken, .index = 27, .look = Window_Text_On_Face}},
    {1214, "lblName", Kind::Label, "", {341, 208, 127, 20}, {.style = Style::Sunken, .index = 27, .look = Window_Text_On_Face}},
    {1215, "lblChannel", Kind::Label, "S28", {309, 208, 29, 20}, {.style = Channel_Label, .index = 27, .look = Serial_Class}},
    {1216, "lblChannel", Kind::Label, "S23", {309, 88, 29, 20}, {.style = Channel_Label, .index = 22, .look = Serial_Class}},
    {1217, "lblName", Kind::Label, "", {39, 473, 127, 20}, {.style = Style::Sunken, .index = 18, .look = Window_Text_On_Face}},
    {1218, "lblChannel", Kind::Label, "S19", {7, 473, 29, 20}, {.style = Channel_Label, .index = 18, .look = Serial_Class}},
    {1219, "lblUnit", Kind::Label, "", {258, 450, 41, 20}, {.style = Style::Sunken, .index = 17, .look = Window_Text_On_Face}},
    {1220, "lblReading", Kind::Label, "", {170, 473, 83, 20}, {.style = Style::Sunken, .index = 18, .look = Window_Text_On_Face}},
    {1221, "lblName", Kind::Label, "", {39, 497, 127, 20}, {.style = Style::Sunken, .index = 19, .look = Window_Text_On_Face}},
    {1222, "lblChannel", Kind::Label, "S20", {7, 497, 29, 20}, {.style = Channel_Label, .index = 19, .look = Serial_Class}},
    {1223, "lblUnit", Kind::Label, "", {258, 474, 41, 20}, {.style = Style::Sunken, .index = 18, .look = Window_Text_On_Face}},
    {1224, "lblReading", Kind::Label, "", {170, 425, 83, 20}, {.style = Style::Sunken, .index = 16, .look = Window_Text_On_Face}},
    {1225, "lblName", Kind::Label, "", {39, 425, 127, 20}, {.style = Style::Sunken, .index = 16, .look = Window_Text_On_Face}},
    {1226, "lblChannel", Kind::Label, "S17", {7, 425, 29, 20}, {.style = Channel_Label, .index = 16, .look = State_Class}},
    {1227, "lblUnit", Kind::Label, "", {258, 426, 41, 20}, {.style = Style::Sunken, .index = 16, .look = Window_Text_On_Face}},
    {1228, "lblReading", Kind::Label, "", {170, 449, 83, 20}, {.style = Style::Sunken, .index = 17, .look = Window_Text_On_Face}},
    {1229, "lblName", Kind::Label, "", {39, 449, 127, 20}, {.style = Style::Sunken, .index = 17, .look = Window_Text_On_Face}},
    {1230, "lblChannel", Kind::Label, "S18", {7, 449, 29, 20}, {.style = Channel_Label, .index = 17, .look = Serial_Class}},
    {1231, "lblReading", Kind::Label, "", {170, 497, 83, 20}, {.style = Style::Sunken, .index = 19, .look = Window_Text_On_Face}},
    {1232, "lblUnit", Kind::Label, "", {560, 40, 41, 20}, {.style = Style::Sunken, .index = 20, .look = Window_Text_On_Face}},
    {1233, "lblReading", Kind::Label, "", {472, 40, 83, 20}, {.style = Style::Sunken, .index = 20, .look = Window_Text_On_Face}},
    {1234, "lblName", Kind::Label, "", {341, 40, 127, 20}, {.style = Style::Sunken, .index = 20, .look = Window_Text_On_Face}},
    {1235, "lblChannel", Kind::Label, "S22", {309, 64, 29, 20}, {.style = Channel_Label, .index = 21, .look = Serial_Class}},
    {1236, "lblUnit", Kind::Label, "", {560, 64, 41, 20}, {.style = Style::Sunken, .index = 21, .look = Window_Text_On_Face}},
    {1237, "lblReading", Kind::Label, "", {472, 64, 83, 20}, {.style = Style::Sunken, .index = 21, .look = Window_Text_On_Face}},
    {1238, "lblName", Kind::Label, "", {341, 64, 127, 20}, {.style = Style::Sunken, .index = 21, .look = Window_Text_On_Face}},
    {1240, "Label1", Kind::Label, "Digital", {145, 531, 128, 20}, {.style = Style::Centre | Style::Border, .look = Digital_Class}},
    {1241, "lblUnit", Kind::Label, "", {258, 498, 41, 20}, {.style = Style::Sunken, .index = 19, .look = Window_Text_On_Face}},
    {1242, "Label8", Kind::Label, "Zustand", {290, 531, 128, 20}, {.style = Style::Centre | Style::Border, .look = State_Class}},
    {1243, "lblChannel", Kind::Label, "S21", {309, 40, 29, 20}, {.style = Channel_Label, .index = 20, .look = Serial_Class}},
    {1245, "Label9", Kind::Label, "Seriell / Virtuell", {435, 531, 128, 20}, {.style = Style::Centre | Style::Border, .look = Serial_Class}},
    {1246, "lblReading", Kind::Label, "", {170, 41, 83, 20}, {.style = Style::Sunken, .look = Window_Text_On_Face}},
    {1247, "lblName", Kind::Label, "", {39, 41, 127, 20}, {.style = Style::Sunken, .look = Window_Text_On_Face}},
    {1248, "lblChannel", Kind::Label, "S01", {7, 41, 29, 20}, {.style = Channel_Label, .look = Analog_Class}},
    {1249, "lblUnit", Kind::Label, "", {258, 42, 41, 20}, {.style = Style::Sunken, .look = Window_Text_On_Face}},
    {1250, "Label4", Kind::Label, "Sensor:", {40, 16, 122, 20}},
    {1251, "Label5", Kind::Label, "Messwert:", {172, 16, 84, 20}},
};
// clang-format on

// Every row field once, and the blocks meeting where they should.
constexpr bool Each_Field_Once() {
    // One counter for each row field, in four blocks of Channel_Count: labels at 0 to 59, names at
    // 60 to 119, readings at 120 to 179 and units at 180 to 239. The empty braces set them all to
    // 0; constant evaluation may not read a value that was never set.
    std::array<int, 4 * Channel_Count> seen{};
    // The table has 250 entries. Ten of them match none of the four names, namely six column
    // headings (Label4 and Label5) and four legend labels, and leave the counters alone. The other
    // 240 have to meet the 240 counters one to one.
    for (const Control_Def& control : TMMOMENTAN_Controls) {
        // The order of the names decides in which block a field is counted. The constructor has
        // its own array of the same four names, so a control renamed in the table must be renamed
        // in both places. If it is forgotten here, a whole block stays at 0 and the build stops;
        // the constructor's array has no such guard.
        const std::array<const char*, 4> names = {"lblChannel", "lblName", "lblReading", "lblUnit"};
        // All four names are tried, with no early exit after a match. As the names differ from one
        // another, an entry can match one of them at most and so adds 1 at most.
        for (int f = 0; f < 4; ++f) {
            // Comparing the two pointers would not do, because equal string literals need not
            // share an address, and std::strcmp cannot be relied on in a constant expression.
            // Hence the walk by hand, with copies of the pointers so that the table entry and the
            // names array stay as they are.
            const char* a = control.name;
            const char* b = names[f];
            // Stops at the end of a or at the first difference. The end of b needs no test of its
            // own: if b is the shorter, its closing zero differs from the character in a and stops
            // the walk, so neither pointer runs past its text. For lblAnalog against lblName, the
            // part lbl agrees and then A against N ends it.
            while (*a && *a == *b) {
                ++a;
                ++b;
            }
            // After the walk, equal characters can only be the two closing zeros, so the whole
            // name has matched and not just its beginning. A control called lblUnits would leave a
            // on its s and b on the zero, which is no match.
            if (*a == *b)
                ++seen[f * Channel_Count + control.index];
        }
    }
    // Exactly 1 is asked for: a 0 means that a row field is missing from the table, a 2 or more
    // that it stands there twice. The call needs C++20, where std::all_of became usable in
    // constant expressions; the table's designated initialisers belong to the same standard.
    return std::all_of(seen.begin(), seen.end(), [](int count) { return count == 1; });
}
// The check runs while compiling, so a table that fails it never becomes a program and nothing is
// spent on it at run time. The constructor builds on this: it asks for each of the 240 fields
// without testing what it gets. Only name and index are read, so moving or recolouring a control
// does not concern the check.
static_assert(Each_Field_Once());

// Gives the global array that belongs to a kind of field. The result points to a variable with
// static storage, so it is never null, stays valid while the program runs and must not be deleted.
// That is why the constructor can dereference it at once.
Momentan_Handles* Handles_Of(Field field) {
    // There is no default, so a compiler that warns of unhandled enumerators will point here when
    // Field gets a new one. The name arrays in the constructor and in Each_Field_Once, the loops
    // that run to 4 and the size of the counter array would have to grow with it.
    switch (field) {
    case Field::Label:
        return &Momentan_Label_Handles;
    case Field::Name:
        return &Momentan_Name_Handles;
    case Field::Value:
        return &Momentan_Reading_Handles;
    // Unit leaves the switch and is answered by the return below it. With that return outside the
    // switch, each path through the function yields an array; a number that matches no enumerator
    // would get the unit array as well.
    case Field::Unit:
        break;
    }
    return &Momentan_Unit_Handles;
}

} // namespace

// The base class is constructed before the body runs, so the page exists by the time the controls
// are put on it. The handle arrays are global and not members: if a second page is made while the
// first still stands, they pass to the second, and code that writes through them no longer reaches
// the first.
TMMOMENTAN::TMMOMENTAN(QWidget* host) : Page(host, TMMOMENTAN_Page_Def) {
    // This has to stay ahead of the loop below, which looks up the controls by name and index;
    // before the table is built there are none to find.
    Build<TMMOMENTAN>(this, TMMOMENTAN_Controls);
    // The position carries the meaning: entry f belongs to the enumerator with number f, so 0 is
    // Label, 1 Name, 2 Value and 3 Unit. If two names, or two enumerators of Field, changed
    // places, the file would still compile and pass Each_Field_Once, but units, say, would end up
    // in the array for readings.
    constexpr std::array<const char*, 4> names = {"lblChannel", "lblName", "lblReading", "lblUnit"};
    for (int f = 0; f < 4; ++f) {
        // It must be a reference, so that the assignments below reach the global array; a copy
        // would be filled and then dropped at the end of each round. The cast stays within the
        // enumeration because f runs from 0 to 3 and Field has four enumerators counted from 0.
        Momentan_Handles& handles = *Handles_Of(static_cast<Field>(f));
        // Here k is both the index given in the table and the place in the array: f = 2 and k = 24
        // fetch the lblReading with index 24, the reading of S25, into entry 24 of
        // Momentan_Reading_Handles. Entries 0 to 59 of each array are written without exception,
        // so none of them still refers to an earlier page afterwards.
        for (int k = 0; k < Channel_Count; ++k)
            handles[k] = Control(QString::fromLatin1(names[f]), k);
    }
}

// The two parameters without a name keep their place in the signature but have no effect: whatever
// is passed for them, the same page results. Each call makes a further page; nothing here looks
// for one that already exists, so a caller that wants a single page has to see to that itself.
TMMOMENTAN* TMMOMENTAN_Show(QWidget* host, qint32 /*modal*/, qint32 /*user_value*/) {
    // The constructor has run to its end before the pointer is returned, so the caller can use the
    // four handle arrays at once. The pointer is neither stored nor deleted here.
    return new TMMOMENTAN(host);
}
