#include "live/pages/tmwinddaten.h"

#include <algorithm>

std::array<QPointer<QWidget>, 2> Wind_Frame_Handles;
Wind_Handles Wind_Header_Handles;
Wind_Handles Wind_Avr2_Handles;
Wind_Handles Wind_Min2_Handles;
Wind_Handles Wind_Max2_Handles;
Wind_Handles Wind_Avr10_Handles;
Wind_Handles Wind_Min10_Handles;
Wind_Handles Wind_Max10_Handles;

namespace {

constexpr Form_Def Page_Def{.form = "TMWINDDATEN",
                            .caption = "Winddaten",
                            .place = {0, 0, 571, 435},
                            .help_context = 4000,
                            .section = "TMWindDaten",
                            .icon = "IMAGE_KONSTRUKTION"};

constexpr int Rows = 6;
constexpr int Control_Count = 54;

constexpr std::array<const char*, Rows> Label_Names = {
    "LBLINFOAVR2", "LBLINFOMIN2", "LBLINFOMAX2", "LBLINFOAVR10", "LBLINFOMIN10", "LBLINFOMAX10"};
constexpr std::array<const char*, Rows> Label_Captions = {
    "2 Minuten Mittelwert:",  "2 Minuten Minimum:",  "2 Minuten Maximum:",
    "10 Minuten Mittelwert:", "10 Minuten Minimum:", "10 Minuten Maximum:"};
constexpr std::array<const char*, Rows> Value_Names = {"lblAvr2",  "lblMin2",  "lblMax2",
                                                       "lblAvr10", "lblMin10", "lblMax10"};

// Identifiers by slot.
constexpr std::array<int, Wind_Slot_Count> Header_Ids = {1053, 1040, 1025, 1003};
constexpr std::array<std::array<int, Wind_Slot_Count>, Rows> Label_Ids = {{
    {1052, 1030, 1026, 1006},
    {1050, 1031, 1024, 1005},
    {1051, 1032, 1009, 1004},
    {1047, 1027, 1008, 1014},
    {1046, 1028, 1007, 1019},
    {1049, 1029, 1010, 1018},
}};
constexpr std::array<std::array<int, Wind_Slot_Count>, Rows> Value_Ids = {{
    {1048, 1033, 1013, 1017},
    {1042, 1037, 1012, 1020},
    {1041, 1038, 1011, 1023},
    {1043, 1039, 1002, 1022},
    {1045, 1034, 1001, 1021},
    {1044, 1035, 1000, 1016},
}};

// y of the header, then of each row's label and value, in the upper block (slots 0 and 2) and
// the lower one (slots 1 and 3).
constexpr std::array<int, 2> Header_Y = {37, 225};
constexpr std::array<std::array<int, Rows>, 2> Label_Y = {{
    {67, 91, 115, 143, 167, 191},
    {255, 279, 303, 329, 353, 377},
}};
constexpr std::array<std::array<int, Rows>, 2> Value_Y = {{
    {68, 91, 114, 142, 166, 190},
    {256, 279, 302, 329, 353, 377},
}};

constexpr auto Controls = [] {
    std::array<Control_Def, Control_Count> controls{};
    int n = 0;
    controls[n++] = {1036, "frGruppe1", Kind::Group_Box, "Windsensor-Paar 1", {12, 12, 265, 406}};
    controls[n++] = {1015, "frGruppe2", Kind::Group_Box, "Windsensor-Paar 2", {291, 12, 265, 406}};
    for (int slot = 0; slot < Wind_Slot_Count; ++slot) {
        const int label_x = slot < 2 ? 29 : 301;
        const int value_x = slot < 2 ? 155 : 427;
        const int block = slot % 2;
        controls[n++] = {
            Header_Ids[slot], "lblHeader", Kind::Label, "", {label_x, Header_Y[block], 235, 21},
            {.index = slot}};
        for (int row = 0; row < Rows; ++row) {
            const bool odd_one = slot == 0 && row == 0;
            controls[n++] = {Label_Ids[row][slot],
                             Label_Names[row],
                             Kind::Label,
                             Label_Captions[row],
                             {odd_one ? 31 : label_x, odd_one ? 68 : Label_Y[block][row], 120, 20},
                             {.index = slot}};
            controls[n++] = {Value_Ids[row][slot],
                             Value_Names[row],
                             Kind::Label,
                             "",
                             {value_x, Value_Y[block][row], 112, 20},
                             {.style = Style::Sunken | Style::Right, .index = slot}};
        }
    }
    std::sort(controls.begin(), controls.end(),
              [](const Control_Def& a, const Control_Def& b) { return a.id < b.id; });
    return controls;
}();

static_assert(Controls.front().id == 1000 && Controls.back().id == 1053);
static_assert(std::adjacent_find(Controls.begin(), Controls.end(),
                                 [](const Control_Def& a, const Control_Def& b) {
                                     return b.id != a.id + 1;
                                 }) == Controls.end());

std::array<Wind_Handles*, Rows> Value_Arrays() {
    return {&Wind_Avr2_Handles,  &Wind_Min2_Handles,  &Wind_Max2_Handles,
            &Wind_Avr10_Handles, &Wind_Min10_Handles, &Wind_Max10_Handles};
}

} // namespace

std::array<QPointer<QWidget>, 6> Wind_Value_Fields(int slot) {
    std::array<QPointer<QWidget>, Rows> fields;
    const auto arrays = Value_Arrays();
    for (int row = 0; row < Rows; ++row)
        fields[row] = (*arrays[row])[slot];
    return fields;
}

TMWINDDATEN::TMWINDDATEN(QWidget* host) : Page(host, Page_Def) {
    Build<TMWINDDATEN>(this, Controls);
    Wind_Frame_Handles = {Control("frGruppe1"), Control("frGruppe2")};
    const auto arrays = Value_Arrays();
    for (int slot = 0; slot < Wind_Slot_Count; ++slot) {
        Wind_Header_Handles[slot] = Control("lblHeader", slot);
        for (int row = 0; row < Rows; ++row)
            (*arrays[row])[slot] = Control(QString::fromLatin1(Value_Names[row]), slot);
    }
}

TMWINDDATEN* TMWINDDATEN_Show(QWidget* host, qint32 /*modal*/, qint32 /*user_value*/) {
    return new TMWINDDATEN(host);
}
