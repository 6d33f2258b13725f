#include "live/pages/tmmomentan.h"

#include <algorithm>
#include <array>

Momentan_Handles Momentan_Label_Handles;
Momentan_Handles Momentan_Name_Handles;
Momentan_Handles Momentan_Reading_Handles;
Momentan_Handles Momentan_Unit_Handles;

namespace {

constexpr Form_Def Page_Def{.form = "TMMOMENTAN",
                            .caption = "Momentanwerte",
                            .place = {0, 0, 911, 566},
                            .help_context = 4000,
                            .icon = "IMAGE_KONSTRUKTION"};

// The four fields of a channel row; also the handle array each one fills.
enum class Field { Label, Name, Value, Unit };

// What else the page holds: the headers of a column and the legend.
enum class Extra { None, Sensor_Header, Value_Header, Analog, Digital, State, Serial };

constexpr Colour Analog_Colour = RGB(128, 255, 128);
constexpr Colour Digital_Colour = RGB(128, 255, 255);
constexpr Colour State_Colour = RGB(128, 128, 255);
constexpr Colour Serial_Colour = RGB(199, 154, 162);

// The class colour of channel k (0-based).
constexpr Colour Class_Colour(int k) {
    if (k < 12)
        return Analog_Colour;
    if (k < 15)
        return Digital_Colour;
    if (k < 17)
        return State_Colour;
    return Serial_Colour;
}

constexpr auto Channel_Captions = [] {
    std::array<std::array<char, 4>, Channel_Count> captions{};
    for (int k = 0; k < Channel_Count; ++k)
        captions[k] = {'S', static_cast<char>('0' + (k + 1) / 10),
                       static_cast<char>('0' + (k + 1) % 10), '\0'};
    return captions;
}();

// One control in creation order: a row field of a channel (1-based, as the layout counts
// them), or a header of a column, or a legend label.
struct Creation {
    int id;
    Field field;
    int channel; // 1..60; the column for a header
    Extra extra = Extra::None;
};

constexpr Control_Def Row_Control(int id, Field field, int k) {
    const int column = k / 20;
    const int row = k % 20;
    const int y = (column == 0 ? 41 : 40) + 24 * row;
    constexpr std::array<std::array<int, 3>, 4> x = {{
        {7, 309, 612},   // label
        {39, 341, 644},  // name
        {170, 472, 775}, // value
        {258, 560, 863}, // unit
    }};
    constexpr std::array<int, 4> width = {29, 127, 83, 41};
    const auto f = static_cast<int>(field);
    const Geometry place{x[f][column], field == Field::Unit && column == 0 ? y + 1 : y, width[f],
                         20};
    if (field == Field::Label)
        return {id,
                "lblChannel",
                Kind::Label,
                Channel_Captions[k].data(),
                place,
                {.style = Style::Border | Style::Centre | Style::No_Key,
                 .index = k,
                 .look = {.text_colour = System_Window_Text, .back_colour = Class_Colour(k)}}};
    constexpr std::array<const char*, 4> names = {"", "lblName", "lblReading", "lblUnit"};
    return {id,
            names[f],
            Kind::Label,
            "",
            place,
            {.style = Style::Sunken,
             .index = k,
             .look = {.text_colour = System_Window_Text, .back_colour = System_Button_Face}}};
}

constexpr Control_Def Extra_Control(int id, Extra extra, int column) {
    constexpr std::array<int, 3> header_x = {40, 344, 644};
    constexpr std::array<int, 3> value_x = {172, 472, 776};
    const int header_y = column == 2 ? 12 : 16;
    const auto legend = [id](const char* name, const char* caption, int x, Colour colour,
                             Styles keep) {
        return Control_Def{id,
                           name,
                           Kind::Label,
                           caption,
                           {x, 531, 128, 20},
                           {.style = Style::Border | Style::Centre | keep,
                            .look = {.text_colour = System_Window_Text, .back_colour = colour}}};
    };
    switch (extra) {
    case Extra::Sensor_Header:
        return {id,
                "Label4",
                Kind::Label,
                "Sensor:",
                {header_x[column], header_y, 122, 20},
                {.index = column}};
    case Extra::Value_Header:
        return {id,
                "Label5",
                Kind::Label,
                "Messwert:",
                {value_x[column], header_y, 84, 20},
                {.index = column}};
    case Extra::Analog:
        return legend("lblAnalog", "Analog", 7, Analog_Colour, Style::No_Key);
    case Extra::Digital:
        return legend("Label1", "Digital", 145, Digital_Colour, {});
    case Extra::State:
        return legend("Label8", "Zustand", 290, State_Colour, {});
    case Extra::Serial:
    case Extra::None:
        break;
    }
    return legend("Label9", "Seriell / Virtuell", 435, Serial_Colour, {});
}

// The row fields as the page creates them: first every field of channels 3 to 16 and 30 to 60
// that the second list leaves out, kind by kind, then the second list in its own order.
constexpr int Control_Count = 250;
constexpr int First_Block_Count = 164;

struct Range {
    Field field;
    int from; // channels, 1-based
    int to;
};

constexpr Range First_Ranges[] = {
    {Field::Label, 4, 5},   {Field::Label, 10, 16}, {Field::Label, 31, 60}, {Field::Name, 4, 5},
    {Field::Name, 9, 16},   {Field::Name, 31, 60},  {Field::Value, 4, 4},   {Field::Value, 9, 16},
    {Field::Value, 30, 60}, {Field::Unit, 3, 4},    {Field::Unit, 9, 15},   {Field::Unit, 30, 60},
};

constexpr Field L = Field::Label;
constexpr Field N = Field::Name;
constexpr Field V = Field::Value;
constexpr Field U = Field::Unit;

constexpr Creation Second_Block[] = {
    {1164, V, 2},
    {1165, N, 2},
    {1166, L, 2},
    {1167, U, 2},
    {1168, V, 3},
    {1169, N, 3},
    {1170, L, 3},
    {1171, V, 5},
    {1172, L, 8},
    {1173, U, 7},
    {1174, V, 7},
    {1175, N, 8},
    {1176, L, 9},
    {1177, U, 8},
    {1178, V, 8},
    {1179, N, 6},
    {1180, L, 6},
    {1181, U, 5},
    {1182, V, 6},
    {1183, N, 7},
    {1184, L, 7},
    {1185, U, 6},
    {1186, U, 16},
    {1187, V, 25},
    {1188, N, 25},
    {1189, L, 25},
    {1190, U, 25},
    {1191, V, 26},
    {1192, N, 26},
    {1193, L, 26},
    {1194, U, 23},
    {1195, V, 23},
    {1196, N, 23},
    {1197, L, 24},
    {1198, U, 24},
    {1199, V, 24},
    {1200, N, 24},
    {1201, U, 26},
    {1202, N, 29},
    {1203, L, 29},
    {1204, U, 28},
    {1205, V, 29},
    {1206, N, 30},
    {1207, L, 30},
    {1208, U, 29},
    {1209, V, 27},
    {1210, N, 27},
    {1211, L, 27},
    {1212, U, 27},
    {1213, V, 28},
    {1214, N, 28},
    {1215, L, 28},
    {1216, L, 23},
    {1217, N, 19},
    {1218, L, 19},
    {1219, U, 18},
    {1220, V, 19},
    {1221, N, 20},
    {1222, L, 20},
    {1223, U, 19},
    {1224, V, 17},
    {1225, N, 17},
    {1226, L, 17},
    {1227, U, 17},
    {1228, V, 18},
    {1229, N, 18},
    {1230, L, 18},
    {1231, V, 20},
    {1232, U, 21},
    {1233, V, 21},
    {1234, N, 21},
    {1235, L, 22},
    {1236, U, 22},
    {1237, V, 22},
    {1238, N, 22},
    {1240, L, 0, Extra::Digital},
    {1241, U, 20},
    {1242, L, 0, Extra::State},
    {1243, L, 21},
    {1245, L, 0, Extra::Serial},
    {1246, V, 1},
    {1247, N, 1},
    {1248, L, 1},
    {1249, U, 1},
    {1250, L, 0, Extra::Sensor_Header},
    {1251, L, 0, Extra::Value_Header},
};

constexpr auto Controls = [] {
    std::array<Control_Def, Control_Count> controls{};
    int n = 0;
    controls[n++] = Extra_Control(1000, Extra::Analog, 0);
    for (const Range& range : First_Ranges)
        for (int channel = range.from; channel <= range.to; ++channel, ++n)
            controls[n] = Row_Control(1000 + n, range.field, channel - 1);
    for (int column = 1; column <= 2; ++column) {
        controls[n] = Extra_Control(1000 + n, Extra::Sensor_Header, column);
        ++n;
        controls[n] = Extra_Control(1000 + n, Extra::Value_Header, column);
        ++n;
    }
    for (const Creation& made : Second_Block)
        controls[n++] = made.extra == Extra::None
                            ? Row_Control(made.id, made.field, made.channel - 1)
                            : Extra_Control(made.id, made.extra, made.channel);
    return controls;
}();

// Every row field once, and the blocks meeting where they should.
constexpr bool Each_Field_Once() {
    std::array<int, 4 * Channel_Count> seen{};
    for (const Control_Def& control : Controls) {
        const std::array<const char*, 4> names = {"lblChannel", "lblName", "lblReading", "lblUnit"};
        for (int f = 0; f < 4; ++f) {
            const char* a = control.name;
            const char* b = names[f];
            while (*a && *a == *b) {
                ++a;
                ++b;
            }
            if (*a == *b)
                ++seen[f * Channel_Count + control.index];
        }
    }
    return std::all_of(seen.begin(), seen.end(), [](int count) { return count == 1; });
}
static_assert(Each_Field_Once());
static_assert(Controls[First_Block_Count - 1].id == 1163);
static_assert(Controls[Control_Count - 1].id == 1251);

Momentan_Handles* Handles_Of(Field field) {
    switch (field) {
    case Field::Label:
        return &Momentan_Label_Handles;
    case Field::Name:
        return &Momentan_Name_Handles;
    case Field::Value:
        return &Momentan_Reading_Handles;
    case Field::Unit:
        break;
    }
    return &Momentan_Unit_Handles;
}

} // namespace

TMMOMENTAN::TMMOMENTAN(QWidget* host) : Page(host, Page_Def) {
    Build<TMMOMENTAN>(this, Controls);
    constexpr std::array<const char*, 4> names = {"lblChannel", "lblName", "lblReading", "lblUnit"};
    for (int f = 0; f < 4; ++f) {
        Momentan_Handles& handles = *Handles_Of(static_cast<Field>(f));
        for (int k = 0; k < Channel_Count; ++k)
            handles[k] = Control(QString::fromLatin1(names[f]), k);
    }
}

TMMOMENTAN* TMMOMENTAN_Show(QWidget* host, qint32 /*modal*/, qint32 /*user_value*/) {
    return new TMMOMENTAN(host);
}
