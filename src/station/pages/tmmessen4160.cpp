#include "station/pages/tmmessen4160.h"

#include "station/pages/channel_page_table.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>

TMMESSEN4160* TMMESSEN4160_Handle = nullptr;
Channel_Row_Controls<TMMESSEN4160::Rows> TMMESSEN4160_Rows;
QPointer<QAbstractButton> chkWGleiDu1;
QPointer<QAbstractButton> chkWGleiDu2;
QPointer<QComboBox> cbWindKanalWR1;
QPointer<QComboBox> cbWindKanalWR2;
QPointer<QComboBox> cbWindKanalWG1;
QPointer<QComboBox> cbWindKanalWG2;
QPointer<QComboBox> cbBerechnungsartWR1;
QPointer<QComboBox> cbBerechnungsartWR2;
QPointer<QComboBox> cbBerechnungsartWG1;
QPointer<QComboBox> cbBerechnungsartWG2;

namespace {

using namespace channel_page;

constexpr Form_Def Page_Def{.form = "TMMESSEN4160",
                            .caption = "Form1",
                            .place = {0, 0, 970, 588},
                            .help_context = 1103,
                            .background = System_Button_Face};

constexpr int Row_Y(int row) {
    return 29 + 25 * row;
}

constexpr int Control_Count = 109;
constexpr int Pair_Step = 164;

constexpr Control_Def Frame_Control(const char* name, Kind kind, const char* caption,
                                    Geometry place, int index = 0) {
    const bool list = kind == Kind::Combo;
    return {0,
            name,
            kind,
            caption,
            place,
            {.index = index,
             .look = {.text_colour = System_Window_Text,
                      .back_colour = list ? System_Window : System_Button_Face}}};
}

// One pair's check box and four lists, in Tab order.
constexpr std::array<Control_Def, 5> Pair_Inputs(int pair) {
    const int dy = pair * Pair_Step;
    const bool first = pair == 0;
    return {{
        Frame_Control(first ? "chkWGleiDu1" : "chkWGleiDu2", Kind::Check_Box,
                      first ? "Gleitende Winddaten Sensor-Paar 1 aktiv"
                            : "Gleitende Winddaten Sensor-Paar 2 aktiv",
                      {512, 30 + dy, 273, 21}),
        Frame_Control(first ? "cbWindKanalWR1" : "cbWindKanalWR2", Kind::Combo, "",
                      {672, 59 + dy, 280, 21}),
        Frame_Control(first ? "cbWindKanalWG1" : "cbWindKanalWG2", Kind::Combo, "",
                      {672, 86 + dy, 280, 21}),
        Frame_Control(first ? "cbBerechnungsartWR1" : "cbBerechnungsartWR2", Kind::Combo, "",
                      {672, 113 + dy, 280, 21}),
        Frame_Control(first ? "cbBerechnungsartWG1" : "cbBerechnungsartWG2", Kind::Combo, "",
                      {672, 138 + dy, 280, 21}),
    }};
}

// One pair's labels; each key serves both pairs, the pair is the index.
constexpr std::array<Control_Def, 4> Pair_Labels(int pair) {
    const int dy = pair * Pair_Step;
    return {{
        Frame_Control("Label1", Kind::Label, "Windrichtung:", {524, 59 + dy, 141, 21}, pair),
        Frame_Control("Label3", Kind::Label, "Windgeschwindigkeit:", {524, 88 + dy, 144, 21}, pair),
        Frame_Control("Label4", Kind::Label, "Berechnungsart WR:", {524, 114 + dy, 140, 21}, pair),
        Frame_Control("Label5", Kind::Label, "Berechnungsart WG:", {524, 140 + dy, 141, 21}, pair),
    }};
}

// Identifiers in creation order; the statics are placed so that the lists and buttons get
// 1021 + 2 r and 1022 + 2 r.
constexpr std::array<Control_Def, Control_Count> Make_Controls() {
    std::array<Control_Def, Control_Count> table{};
    int n = 0;
    for (int r = 0; r < TMMESSEN4160::Rows; ++r)
        table[n++] =
            Channel_Label(r, TMMESSEN4160::First_Channel + r, {4, Row_Y(r), r == 1 ? 28 : 29, 20});
    table[n++] = Header("Label2", "Sensor", 0, {40, 4, 252, 20});
    for (int r = 0; r < TMMESSEN4160::Rows; ++r) {
        table[n++] = Sensor_List(r, {40, Row_Y(r), 253, 20});
        table[n++] = Details_Button(r, {435, Row_Y(r), 51, 20});
    }
    for (const int pair : {0, 1})
        for (const Control_Def& input : Pair_Inputs(pair))
            table[n++] = input;
    for (const int pair : {0, 1})
        for (const Control_Def& label : Pair_Labels(pair))
            table[n++] = label;
    table[n++] = Frame_Control("frmGleiDu", Kind::Group_Box, "Gleitende Mittelwerte Wind",
                               {492, 5, 466, 352});
    for (int r = 0; r < TMMESSEN4160::Rows; ++r)
        table[n++] = LCD_Label(r, {298, Row_Y(r), 127, 20});
    table[n++] = Header("Label17", "Bezeichnung (LCD)", 0, {300, 1, 118, 20});
    table[n++] = Header("lblDetails", "Details", 0, {434, -1, 38, 20}, Style::No_Key);
    for (const Control_Def& item : Legend())
        table[n++] = item;
    for (int i = 0; i < Control_Count; ++i)
        table[i].id = 1000 + i;
    return table;
}

constexpr std::array<Control_Def, Control_Count> Controls = Make_Controls();
static_assert(Controls[21].id == 1021 && Controls[21].name[0] == 'c');
static_assert(Controls[Control_Count - 1].id == 1108);

} // namespace

const Route<TMMESSEN4160> TMMESSEN4160::Routes[] = {
    {"cbSensor", Event::Sel_Change, &TMMESSEN4160::TMMESSEN4160_CBSENSOR_CBN_SELCHANGE},
    {"cmdDetails", Event::Clicked, &TMMESSEN4160::TMMESSEN4160_CMDDETAILS_BN_CLICKED},
};

TMMESSEN4160::TMMESSEN4160(QWidget* host) : Page(host, Page_Def) {
    TMMESSEN4160_Handle = this;
    Build(this, Controls, Routes);
    for (int r = 0; r < Rows; ++r) {
        TMMESSEN4160_Rows.lblKanal.at(r) = Control<QLabel>(QStringLiteral("lblKanal"), r);
        TMMESSEN4160_Rows.cbSensor.at(r) = Control<QComboBox>(QStringLiteral("cbSensor"), r);
        TMMESSEN4160_Rows.lblLCD.at(r) = Control<QLabel>(QStringLiteral("lblLCD"), r);
        TMMESSEN4160_Rows.cmdDetails.at(r) =
            Control<QAbstractButton>(QStringLiteral("cmdDetails"), r);
    }
    chkWGleiDu1 = Control<QAbstractButton>(QStringLiteral("chkWGleiDu1"));
    chkWGleiDu2 = Control<QAbstractButton>(QStringLiteral("chkWGleiDu2"));
    cbWindKanalWR1 = Control<QComboBox>(QStringLiteral("cbWindKanalWR1"));
    cbWindKanalWR2 = Control<QComboBox>(QStringLiteral("cbWindKanalWR2"));
    cbWindKanalWG1 = Control<QComboBox>(QStringLiteral("cbWindKanalWG1"));
    cbWindKanalWG2 = Control<QComboBox>(QStringLiteral("cbWindKanalWG2"));
    cbBerechnungsartWR1 = Control<QComboBox>(QStringLiteral("cbBerechnungsartWR1"));
    cbBerechnungsartWR2 = Control<QComboBox>(QStringLiteral("cbBerechnungsartWR2"));
    cbBerechnungsartWG1 = Control<QComboBox>(QStringLiteral("cbBerechnungsartWG1"));
    cbBerechnungsartWG2 = Control<QComboBox>(QStringLiteral("cbBerechnungsartWG2"));
    TMMESSEN4160_Rows.cbSensor.at(0)->setFocus();
}

TMMESSEN4160::~TMMESSEN4160() {
    if (TMMESSEN4160_Handle == this)
        TMMESSEN4160_Handle = nullptr;
}

void TMMESSEN4160::TMMESSEN4160_CBSENSOR_CBN_SELCHANGE(int row) {
    Channel_Sensor_Chosen(this, First_Channel + row);
}

void TMMESSEN4160::TMMESSEN4160_CMDDETAILS_BN_CLICKED(int row) {
    Channel_Details_Clicked(this, First_Channel + row);
}

QWidget* TMMESSEN4160_Show(QWidget* parent, qint32 /*modal*/, qint32 /*user_value*/) {
    return new TMMESSEN4160(parent);
}
