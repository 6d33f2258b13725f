#include "station/pages/tmoc2.h"

#include "platform/language_file.h"
#include "platform/program_state.h"
#include "station/pages/page_looks.h"
#include "station/pages/tmoc1.h"

#include <QAbstractButton>
#include <QLabel>

#include <algorithm>
#include <array>

TMOC2* TMOC2_Handle = nullptr;

namespace {

constexpr Form_Def Page_Def{.form = "TMOC2",
                            .place = {0, 0, 934, 544},
                            .help_context = 1105,
                            .background = System_Button_Face};

constexpr int OC2_Shift = 520;
constexpr const char* Range_Format = "6 2 YYNNN";

// A control of each output: OC1's place, both identifiers.
struct Output_Control {
    const char* name;
    Kind kind;
    const char* caption;
    Geometry place;
    int id;
    int id2;
};

constexpr Output_Control Output_Controls[] = {
    {"chkBereichAktiv",
     Kind::Check_Box,
     "Bereichsüberwachung aktiv",
     {26, 39, 217, 22},
     1000,
     1022},
    {"lblHH", Kind::Label, "HH", {159, 72, 24, 20}, 1046, 1050},
    {"lblMM", Kind::Label, "MM", {189, 72, 24, 20}, 1074, 1055},
    {"lblSS", Kind::Label, "SS", {219, 72, 24, 20}, 1075, 1054},
    {"Label4", Kind::Label, "Einschaltverzögerung:", {26, 92, 125, 20}, 1070, 1051},
    {"Label5", Kind::Label, "Ausschaltverzögerung", {26, 124, 124, 20}, 1071, 1053},
};

// The delay edits: switch-on and switch-off of each output, HH, MM, SS.
constexpr const char* Time_Edits[] = {"txtHH", "txtMM", "txtSS"};
constexpr int Time_Ids[4][3] = {
    {1001, 1002, 1003}, {1004, 1005, 1006}, {1023, 1024, 1025}, {1026, 1027, 1029}};

// A control of each range row: x, OC1's y of rows 0 to 2, OC2's where they differ, the six
// identifiers.
struct Row_Control {
    const char* name;
    Kind kind;
    const char* caption;
    int x;
    int width;
    int height;
    std::array<int, 3> y;
    std::array<int, 3> y2;
    std::array<int, 6> ids;
};

constexpr Row_Control Row_Controls[] = {
    {"Label6",
     Kind::Label,
     "Kanal:",
     26,
     79,
     20,
     {168, 265, 363},
     {168, 265, 363},
     {1073, 1063, 1067, 1052, 1047, 1048}},
    {"cbOCKanal",
     Kind::Combo,
     "",
     132,
     233,
     21,
     {168, 265, 363},
     {168, 265, 363},
     {1007, 1012, 1017, 1028, 1034, 1039}},
    {"Label7",
     Kind::Label,
     "Minimum:",
     26,
     79,
     20,
     {200, 297, 395},
     {200, 297, 395},
     {1072, 1064, 1068, 1056, 1061, 1058}},
    {"txtMinimum",
     Kind::Numeric,
     "",
     132,
     64,
     20,
     {197, 297, 393},
     {198, 297, 394},
     {1008, 1013, 1018, 1030, 1035, 1040}},
    {"Label8",
     Kind::Label,
     "Maximum:",
     215,
     79,
     20,
     {203, 300, 398},
     {203, 300, 398},
     {1069, 1062, 1066, 1049, 1060, 1057}},
    {"txtMaximum",
     Kind::Numeric,
     "",
     301,
     64,
     20,
     {201, 297, 397},
     {202, 298, 397},
     {1009, 1014, 1019, 1031, 1036, 1041}},
    {"chkOnInnerhalb",
     Kind::Check_Box,
     "ON innerhalb",
     26,
     152,
     20,
     {227, 324, 422},
     {227, 324, 422},
     {1010, 1015, 1020, 1032, 1037, 1042}},
    {"chkOnAusserhalb",
     Kind::Check_Box,
     "ON außerhalb",
     215,
     152,
     20,
     {227, 324, 422},
     {227, 324, 422},
     {1011, 1016, 1021, 1033, 1038, 1043}},
};

constexpr int Control_Count = 76;

constexpr auto Controls = [] {
    std::array<Control_Def, Control_Count> rows{};
    std::size_t n = 0;
    rows[n++] = {1065, "frOC13", Kind::Group_Box, "OC1 Teil 3", {8, 12, 388, 460}};
    rows[n++] = {1059, "frOC23", Kind::Group_Box, "OC2Teil 3", {528, 12, 388, 460}};
    rows[n++] = {1044,
                 "cmdErasePage",
                 Kind::Button,
                 "Alle Schaltausgang Einstellungen löschen",
                 {785, 486, 136, 51}};
    rows[n++] = {1045,
                 "lblInfo",
                 Kind::Label,
                 "Bei der Betriebsart Schiff ist diese Maske deaktiviert!",
                 {8, 500, 732, 32},
                 {.style = Style::Hidden | Style::Centre | Style::No_Key, .look = Mode_Banner}};
    for (int k = 0; k < 2; ++k) {
        const int shift = k * OC2_Shift;
        for (const Output_Control& c : Output_Controls) {
            Control_Def row{k == 0 ? c.id : c.id2,
                            c.name,
                            c.kind,
                            c.caption,
                            {c.place.x + shift, c.place.y, c.place.width, c.place.height},
                            {.index = k}};
            if (c.name[0] == 'l')
                row.style = Style::No_Key;
            if (k == 1 && c.kind == Kind::Check_Box)
                row.place.width = 213;
            rows[n++] = row;
        }
        for (int d = 0; d < 2; ++d)
            for (int part = 0; part < 3; ++part)
                rows[n++] = {Time_Ids[2 * k + d][part],
                             Time_Edits[part],
                             Kind::Edit,
                             "00",
                             {159 + 30 * part + shift, d == 0 ? 92 : 124, 24, 20},
                             {.style = Style::Digits_Only | Style::Select_All | Style::No_Key,
                              .index = 2 * k + d,
                              .max_chars = 2,
                              .look = Time_Digits}};
        for (const Row_Control& c : Row_Controls)
            for (int r = 0; r < 3; ++r) {
                const int i = 3 * k + r;
                Control_Def row{c.ids[std::size_t(i)],
                                c.name,
                                c.kind,
                                c.caption,
                                {c.x + shift, k == 0 ? c.y[std::size_t(r)] : c.y2[std::size_t(r)],
                                 c.width, c.height},
                                {.index = i}};
                if (c.kind == Kind::Numeric)
                    row.format = Range_Format;
                rows[n++] = row;
            }
    }
    std::sort(rows.begin(), rows.end(),
              [](const Control_Def& a, const Control_Def& b) { return a.id < b.id; });
    return rows;
}();
static_assert(Controls.front().id == 1000 && Controls.back().id == 1000 + Control_Count - 1);

} // namespace

const Route<TMOC2> TMOC2::Routes[] = {
    {"chkOnInnerhalb", Event::Clicked, &TMOC2::TMOC2_CHKONINNERHALB_BN_CLICKED},
    {"chkOnAusserhalb", Event::Clicked, &TMOC2::TMOC2_CHKONAUSSERHALB_BN_CLICKED},
    {"cmdErasePage", Event::Clicked, &TMOC2::TMOC2_CMDERASEPAGE_BN_CLICKED},
};

TMOC2::TMOC2(QWidget* host) : Page(host, Page_Def) {
    TMOC2_Handle = this;
    Build(this, Controls, Routes);
    Set_Language_TMOC2();
    Control("chkBereichAktiv")->setFocus();
}

TMOC2::~TMOC2() {
    if (TMOC2_Handle == this)
        TMOC2_Handle = nullptr;
}

QWidget* TMOC2_Show(QWidget* parent, qint32 /*modal*/, qint32 /*user_value*/) {
    return new TMOC2(parent);
}

// The info line shares its text with page 1.
void TMOC2::Set_Language_TMOC2() {
    if (Is_German())
        return;
    Control<QLabel>(QStringLiteral("lblInfo"))
        ->setText(Read_Caption(QStringLiteral("TMOC1"), QStringLiteral("lblInfo")));
}

void TMOC2::TMOC2_CHKONINNERHALB_BN_CLICKED(int row) {
    const bool inside =
        Control<QAbstractButton>(QStringLiteral("chkOnInnerhalb"), row)->isChecked();
    Control<QAbstractButton>(QStringLiteral("chkOnAusserhalb"), row)->setChecked(!inside);
}

void TMOC2::TMOC2_CHKONAUSSERHALB_BN_CLICKED(int row) {
    const bool outside =
        Control<QAbstractButton>(QStringLiteral("chkOnAusserhalb"), row)->isChecked();
    Control<QAbstractButton>(QStringLiteral("chkOnInnerhalb"), row)->setChecked(!outside);
}

void TMOC2::TMOC2_CMDERASEPAGE_BN_CLICKED() {
    Erase_OC_Settings(this);
}
