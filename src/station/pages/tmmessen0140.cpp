#include "station/pages/tmmessen0140.h"

#include "forms/colour.h"
#include "station/pages/channel_page_table.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>

TMMESSEN0140* TMMESSEN0140_Handle = nullptr;
Channel_Row_Controls<TMMESSEN0140::Rows> TMMESSEN0140_Rows;

namespace {

using namespace channel_page;

constexpr Form_Def Page_Def{.form = "TMMESSEN0140",
                            .caption = "Form1",
                            .place = {0, 0, 970, 588},
                            .help_context = 1102,
                            .background = System_Button_Face};

constexpr int Row_Y(int row) {
    return 29 + 25 * (row % 20);
}

constexpr int Column(int row) {
    return row / 20;
}

constexpr int Control_Count = 171;

// Identifiers in creation order; the statics are placed so that the lists and buttons get
// 1057 + 2 r and 1058 + 2 r.
constexpr std::array<Control_Def, Control_Count> Make_Controls() {
    std::array<Control_Def, Control_Count> table{};
    int n = 0;
    for (int r = 0; r < TMMESSEN0140::Rows; ++r)
        table[n++] = Channel_Label(r, r, {4 + 485 * Column(r), Row_Y(r), r == 1 ? 28 : 29, 20});
    table[n++] = Header("Label2", "Sensor", 0, {41, 4, 252, 20});
    table[n++] = Header("Label2", "Sensor", 1, {525, 3, 252, 20});
    table[n++] = Header("Label17", "Bezeichnung (LCD)", 0, {300, 1, 118, 20});
    table[n++] = Header("Label17", "Bezeichnung (LCD)", 1, {784, 3, 118, 20});
    for (const Control_Def& item : Legend())
        table[n++] = item;
    const auto lcd = [](int r) { return LCD_Label(r, {296 + 485 * Column(r), Row_Y(r), 127, 20}); };
    int lcd_row = 0;
    while (n < 57)
        table[n++] = lcd(lcd_row++);
    for (int r = 0; r < TMMESSEN0140::Rows; ++r) {
        table[n++] = Sensor_List(r, {40 + 484 * Column(r), Row_Y(r), 253, 21});
        table[n++] = Details_Button(r, {425 + 486 * Column(r), Row_Y(r), 50, 20});
    }
    while (lcd_row < TMMESSEN0140::Rows)
        table[n++] = lcd(lcd_row++);
    for (int i = 0; i < Control_Count; ++i)
        table[i].id = 1000 + i;
    return table;
}

constexpr std::array<Control_Def, Control_Count> Controls = Make_Controls();
static_assert(Controls[57].id == 1057 && Controls[57].name[0] == 'c');
static_assert(Controls[Control_Count - 1].id == 1170);

constexpr Colour Dark_Green = 0x008000;
constexpr Colour Very_Light_Green = 0xDFFFDF;
constexpr Colour Light_Green = 0x80FF80;

// The labels S02, S03, S04, S08, S09, S10 first, then S01 and S07.
constexpr int Variant_Labels[] = {1, 2, 3, 7, 8, 9};
constexpr int Variant_Edge_Labels[] = {0, 6};

} // namespace

const Route<TMMESSEN0140> TMMESSEN0140::Routes[] = {
    {"cbSensor", Event::Sel_Change, &TMMESSEN0140::TMMESSEN0140_CBSENSOR_CBN_SELCHANGE},
    {"cmdDetails", Event::Clicked, &TMMESSEN0140::TMMESSEN0140_CMDDETAILS_BN_CLICKED},
};

TMMESSEN0140::TMMESSEN0140(QWidget* host) : Page(host, Page_Def) {
    TMMESSEN0140_Handle = this;
    Build(this, Controls, Routes);
    for (int r = 0; r < Rows; ++r) {
        TMMESSEN0140_Rows.lblKanal.at(r) = Control<QLabel>(QStringLiteral("lblKanal"), r);
        TMMESSEN0140_Rows.cbSensor.at(r) = Control<QComboBox>(QStringLiteral("cbSensor"), r);
        TMMESSEN0140_Rows.lblLCD.at(r) = Control<QLabel>(QStringLiteral("lblLCD"), r);
        TMMESSEN0140_Rows.cmdDetails.at(r) =
            Control<QAbstractButton>(QStringLiteral("cmdDetails"), r);
    }
    TMMESSEN0140_Rows.cbSensor.at(0)->setFocus();
}

TMMESSEN0140::~TMMESSEN0140() {
    if (TMMESSEN0140_Handle == this)
        TMMESSEN0140_Handle = nullptr;
}

void TMMESSEN0140::TMMESSEN0140_CBSENSOR_CBN_SELCHANGE(int row) {
    Channel_Sensor_Chosen(this, row);
}

void TMMESSEN0140::TMMESSEN0140_CMDDETAILS_BN_CLICKED(int row) {
    Channel_Details_Clicked(this, row);
}

QWidget* TMMESSEN0140_Show(QWidget* parent, qint32 /*modal*/, qint32 /*user_value*/) {
    return new TMMESSEN0140(parent);
}

void Colour_Variant_Labels(bool variant) {
    const auto paint = [](int element, Colour background) {
        if (QLabel* label = TMMESSEN0140_Rows.lblKanal.at(std::size_t(element)))
            Set_Control_Colours(label, 0, background);
    };
    for (int element : Variant_Labels)
        paint(element, variant ? Dark_Green : Light_Green);
    for (int element : Variant_Edge_Labels)
        paint(element, variant ? Very_Light_Green : Light_Green);
}
