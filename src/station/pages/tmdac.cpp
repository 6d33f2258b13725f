#include "station/pages/tmdac.h"

#include "forms/combo_items.h"
#include "forms/control_text.h"
#include "platform/language_texts.h"
#include "platform/leading_number.h"
#include "platform/program_state.h"
#include "records/dac_modul.h"
#include "records/station_record.h"
#include "station/station_globals.h"
#include "station/station_pages.h"
#include "tables/output_vocabulary.h"

#include <QAbstractButton>
#include <QComboBox>

#include <algorithm>
#include <array>
#include <string_view>

TMDAC* HWND_TMDAC = nullptr;

namespace {

constexpr Form_Def Page_Def{.form = "TMDAC",
                            .place = {0, 0, 970, 588},
                            .help_context = 1106,
                            .background = System_Button_Face};

constexpr const char* Range_Format = "6 4 YYNNN";

// Two fields of DAC 2 are made with other formats; the logger's stored stations rely on them.
constexpr const char* Format_Of(std::string_view field, int r) {
    if (r == 1 && field == "txtSensorEnde")
        return "6 4 YNNNN";
    if (r == 1 && field == "txtAusgangAnfang")
        return "6 2 YYNNN";
    return Range_Format;
}

// One control per row, at x on the row's line.
struct Row_Control {
    const char* name;
    Kind kind;
    int x;
    int width;
    std::array<int, DAC_Output_Count> ids;
};

// DAC 2 makes its sensor-range end before its start.
constexpr Row_Control Row_Controls[] = {
    {"lblDAC", Kind::Label, 11, 28, {1084, 1078, 1076, 1079, 1060, 1061, 1071, 1067}},
    {"cbSensor", Kind::Combo, 43, 217, {1002, 1009, 1016, 1023, 1030, 1037, 1044, 1051}},
    {"cbDatenart", Kind::Combo, 265, 103, {1003, 1010, 1017, 1024, 1031, 1038, 1045, 1052}},
    {"cbAusgabeart", Kind::Combo, 372, 164, {1004, 1011, 1018, 1025, 1032, 1039, 1046, 1053}},
    {"txtSensorAnfang", Kind::Numeric, 541, 64, {1005, 1013, 1019, 1026, 1033, 1040, 1047, 1054}},
    {"txtSensorEnde", Kind::Numeric, 609, 64, {1006, 1012, 1020, 1027, 1034, 1041, 1048, 1055}},
    {"txtAusgangAnfang", Kind::Numeric, 681, 64, {1007, 1014, 1021, 1028, 1035, 1042, 1049, 1056}},
    {"txtAusgangEnde", Kind::Numeric, 749, 64, {1008, 1015, 1022, 1029, 1036, 1043, 1050, 1057}},
    {"lblAWert", Kind::Label, 819, 64, {1082, 1075, 1081, 1064, 1063, 1072, 1074, 1069}},
    {"lblBWert", Kind::Label, 888, 64, {1083, 1077, 1080, 1065, 1062, 1066, 1070, 1068}},
};

constexpr const char* Row_Numbers[DAC_Output_Count] = {"1", "2", "3", "4", "5", "6", "7", "8"};

// DAC 5 to DAC 7 can form a three-phase group.
constexpr int First_Group_Row = 4;
constexpr int Last_Group_Row = 6;
constexpr bool In_Group(int r) {
    return r >= First_Group_Row && r <= Last_Group_Row;
}

// clang-format off
constexpr Control_Def Single_Controls[] = {
    {1000, "chkDAC", Kind::Check_Box, "DAC aktiv", {16, 12, 100, 23}},
    {1001, "cbInterface", Kind::Combo, "", {128, 12, 169, 21}},
    {1058, "cmdABWert", Kind::Button, "A-Wert  und B-Wert aktualisieren", {819, 319, 136, 51}},
    {1059, "cmdErasePage", Kind::Button, "Alle DAC Einstellungen löschen", {818, 474, 136, 51}},
    {1095, "Label1", Kind::Label, "DAC ", {12, 68, 28, 20}},
    {1093, "Label2", Kind::Label, "Sensor", {45, 68, 211, 20}},
    {1094, "Label3", Kind::Label, "Datenart", {268, 68, 96, 20}},
    {1090, "Label4", Kind::Label, "Ausgabeart", {373, 68, 161, 20}},
    {1085, "Label7", Kind::Label, "Sensor Messbereich:", {541, 44, 128, 20}},
    {1091, "Label5", Kind::Label, "Anfang", {543, 68, 60, 20}},
    {1092, "Label6", Kind::Label, "Ende", {611, 68, 60, 20}},
    {1089, "Label10", Kind::Label, "Ausgang Signal:", {678, 44, 131, 20}},
    {1073, "Label8", Kind::Label, "Anfang", {680, 68, 60, 20}},
    {1086, "Label9", Kind::Label, "Ende", {748, 68, 60, 20}},
    {1088, "Label11", Kind::Label, "A-Wert", {820, 68, 58, 20}},
    {1087, "Label12", Kind::Label, "B-Wert", {892, 68, 58, 20}},
};
// clang-format on

constexpr int Control_Count = 96;

// The rows in identifier order, which is the creation and Tab order.
constexpr auto Controls = [] {
    std::array<Control_Def, Control_Count> rows{};
    std::size_t n = 0;
    for (const Control_Def& single : Single_Controls)
        rows[n++] = single;
    for (const Row_Control& array : Row_Controls) {
        for (int r = 0; r < DAC_Output_Count; ++r) {
            const int y = 102 + 27 * r;
            Control_Def row{array.ids[r], array.name, array.kind, "", {}, {.index = r}};
            row.place = {array.x, y, array.width, array.kind == Kind::Combo ? 21 : 20};
            if (array.kind == Kind::Numeric) {
                // The sunken client edge: the standard border, not the program-wide flat field.
                row.style = Style::Border;
                row.format = Format_Of(array.name, r);
                if (r == 0)
                    row.place.y = 103;
            } else if (array.kind == Kind::Label) {
                const bool number = array.x == Row_Controls[0].x;
                row.caption = number ? Row_Numbers[r] : "";
                row.style =
                    Style::No_Key | (number ? Styles(Style::Centre) : Style::Sunken | Style::Right);
                if (number)
                    row.look.back_colour = In_Group(r) ? RGB(0, 128, 0) : System_Button_Face;
            }
            rows[n++] = row;
        }
    }
    std::sort(rows.begin(), rows.end(),
              [](const Control_Def& a, const Control_Def& b) { return a.id < b.id; });
    return rows;
}();
static_assert(Controls.front().id == 1000 && Controls.back().id == 1000 + Control_Count - 1);

constexpr Message_Def Messages[] = {
    {49, "Wollen Sie wirklich alle DAC Einstellungen löschen?", Msg_Buttons::Yes_No,
     Msg_Icon::Question, Msg_Result::No},
};
// The erase question is the station window's, as on the other pages.
constexpr const char* Message_Section = "DXSTATION";

// Ranges 0 to 1 with the line they give.
constexpr const char* Fixed_Range_Texts[] = {"0.00", "1.00", "0.00", "1.00"};

constexpr bool Three_Row_Kind(int kind) {
    return kind >= 8 && kind <= 15;
}

void Set_Text(const char* name, int r, const QString& text) {
    if (QWidget* control = DAC_Control(name, r))
        Set_Control_Text(control, text);
}

void Show_Fixed_Ranges(int r) {
    for (std::size_t i = 0; i < std::size(Range_Fields); ++i)
        Set_Text(Range_Fields[i], r, QString::fromLatin1(Fixed_Range_Texts[i]));
    Set_Text("lblAWert", r, QStringLiteral("1.0000"));
    Set_Text("lblBWert", r, QStringLiteral("0.0000"));
    Enable_Ranges(r, false);
}

double Range_Value(const char* name, int r) {
    return Leading_Number(Control_Text(DAC_Control(name, r)));
}

} // namespace

const Route<TMDAC> TMDAC::Routes[] = {
    {"cbSensor", Event::Sel_Change, &TMDAC::TMDAC_CBSENSOR_CBN_SELCHANGE},
    {"cbAusgabeart", Event::Sel_Change, &TMDAC::TMDAC_CBAUSGABEART_CBN_SELCHANGE},
    {"cmdABWert", Event::Clicked, &TMDAC::TMDAC_CMDABWERT_BN_CLICKED},
    {"cmdErasePage", Event::Clicked, &TMDAC::TMDAC_CMDERASEPAGE_BN_CLICKED},
    {"chkDAC", Event::Clicked, &TMDAC::TMDAC_CHKDAC_BN_CLICKED},
    {"cbInterface", Event::Sel_Change, &TMDAC::TMDAC_CBINTERFACE_CBN_SELCHANGE},
};

TMDAC::TMDAC(QWidget* host) : Page(host, Page_Def) {
    HWND_TMDAC = this;
    Build(this, Controls, Routes);
    auto* interface = Control<QComboBox>("cbInterface");
    Add_Combo_Item(interface, QStringLiteral("DAC  Standard"));
    Add_Combo_Item(interface, QStringLiteral("DAC  COM6"));
    Control("chkDAC")->setFocus();
    Set_Language_TMDAC();
}

TMDAC::~TMDAC() {
    if (HWND_TMDAC == this)
        HWND_TMDAC = nullptr;
}

QWidget* TMDAC_Show(QWidget* parent, qint32 /*modal*/, qint32 /*user_value*/) {
    return new TMDAC(parent);
}

// The captions come with the page's table; the interface list belongs to the EXTDAC start.
void TMDAC::Set_Language_TMDAC() {
    QWidget* interface = Control("cbInterface");
    interface->setEnabled(ExtDAC_Mode == 1);
    interface->setVisible(ExtDAC_Mode == 1);
}

void TMDAC::TMDAC_CBSENSOR_CBN_SELCHANGE(int r) {
    if (Filling_Controls != 0)
        return;
    const int channel = DAC_Combo("cbSensor", r)->currentIndex();
    const int kind = DAC_Combo("cbDatenart", r)->currentIndex();
    Fill_cbDatenart(r, Wind_Channel(channel));
    DAC_Combo("cbDatenart", r)->setCurrentIndex(kind);
}

void TMDAC::TMDAC_CBAUSGABEART_CBN_SELCHANGE(int r) {
    if (Filling_Controls != 0)
        return;
    const int kind = DAC_Combo("cbAusgabeart", r)->currentIndex();
    if (!Fixed_Kind(kind)) {
        Enable_Ranges(r, true);
        return;
    }
    Show_Fixed_Ranges(r);
    if (!In_Group(r) || !Three_Row_Kind(kind))
        return;
    const int channel = DAC_Combo("cbSensor", r)->currentIndex();
    const int data_kind = DAC_Combo("cbDatenart", r)->currentIndex();
    Filling_Controls = 1;
    for (int row = First_Group_Row; row <= Last_Group_Row; ++row) {
        DAC_Combo("cbAusgabeart", row)->setCurrentIndex(kind);
        DAC_Combo("cbSensor", row)->setCurrentIndex(channel);
        DAC_Combo("cbDatenart", row)->setCurrentIndex(data_kind);
        Show_Fixed_Ranges(row);
    }
    Filling_Controls = 0;
}

void TMDAC::TMDAC_CMDABWERT_BN_CLICKED() {
    for (int r = 0; r < DAC_Output_Count; ++r) {
        const Straight_Line line =
            DAC_Coefficients(Range_Value(Range_Fields[0], r), Range_Value(Range_Fields[1], r),
                             Range_Value(Range_Fields[2], r), Range_Value(Range_Fields[3], r),
                             DAC_Combo("cbAusgabeart", r)->currentIndex());
        Set_Text("lblAWert", r, QString::number(double(float(line.Gain)), 'f', 6));
        Set_Text("lblBWert", r, QString::number(double(float(line.Offset)), 'f', 6));
    }
}

void TMDAC::TMDAC_CMDERASEPAGE_BN_CLICKED() {
    if (Show_Message(QString::fromLatin1(Message_Section), Message(Messages, 49), this) !=
        Msg_Result::Yes)
        return;
    DAC_Settings block{};
    Init_DAC(block);
    Current_Station.DAC_Settings = block;
    Show_Temp_DAC();
    Set_Port_Usage(0, 0);
}

void TMDAC::TMDAC_CHKDAC_BN_CLICKED() {
    const qint32 on = Control<QAbstractButton>("chkDAC")->isChecked() ? 1 : 0;
    const qint32 interface = Control<QComboBox>("cbInterface")->currentIndex();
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
    if (interface == 0 || interface == 1)
        Set_Port_Usage(1, interface);
}

QComboBox* DAC_Combo(const char* name, int r) {
    return qobject_cast<QComboBox*>(DAC_Control(name, r));
}

QWidget* DAC_Control(const char* name, int r) {
    return HWND_TMDAC ? HWND_TMDAC->Control(QString::fromLatin1(name), r) : nullptr;
}

bool Fixed_Kind(int kind) {
    return kind == 3 || kind == 4 || Three_Row_Kind(kind);
}

bool Wind_Channel(qint32 channel) {
    return std::find(DAC_Wind_Channels.begin(), DAC_Wind_Channels.end(), channel) !=
           DAC_Wind_Channels.end();
}

void Fill_cbDatenart(int r, bool wind) {
    QComboBox* list = DAC_Combo("cbDatenart", r);
    if (!list)
        return;
    list->clear();
    const auto& kinds = wind ? DatenArt_W : DatenArt;
    for (int row = kinds.first; row <= kinds.last; ++row)
        Add_Combo_Item(list, kinds.at(row));
}

void Enable_Ranges(int r, bool on) {
    for (const char* name : Range_Fields)
        if (QWidget* field = DAC_Control(name, r))
            field->setEnabled(on);
}
