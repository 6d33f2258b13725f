/*
 * Builds the tab page for the TXT wind sentence from a table of controls and moves its settings
 * between those controls and an NMEA_Settings block. One binding table serves both directions, so
 * showing and reading stay in step. The free functions reach the page through TMNMEA2_Handle and
 * do nothing while no page exists. The combo boxes are bound by position, not by text, so their
 * lists need filling before a block is shown.
 */
#include "station/pages/tmnmea2.h"

#include "forms/combo_items.h"
#include "forms/field_binding.h"
#include "station/pages/tmnmea.h"

#include <QComboBox>

TMNMEA2* TMNMEA2_Handle = nullptr;

namespace {

// No help of its own: F1 goes on to the station window, which has the NMEA topic for this tab.
constexpr Form_Def TMNMEA2_Page_Def{.form = "TMNMEA2",
                                    .place = {0, 0, 934, 593},
                                    .section = "TMNMEA",
                                    .background = System_Button_Face};

// clang-format off
constexpr Control_Def TMNMEA2_Controls[] = {
    {1000, "cbNMEAKanal", Kind::Combo, "", {184, 57, 284, 21}, {.index = 1}},
    {1001, "Label23", Kind::Label, "Ausgewählter Sensor", {50, 84, 127, 19}},
    {1002, "cbNMEAKanal", Kind::Combo, "", {184, 33, 284, 21}},
    {1003, "Label22", Kind::Label, "Windrichtung STB", {50, 57, 115, 20}},
    {1004, "cbNMEAKanal", Kind::Combo, "", {184, 81, 285, 21}, {.index = 2}},
    {1005, "Label25", Kind::Label, "Status STB", {495, 60, 87, 19}},
    {1006, "cbNMEAKanal", Kind::Combo, "", {598, 57, 285, 21}, {.index = 4}},
    {1007, "Label24", Kind::Label, "Status PT", {495, 33, 89, 20}},
    {1008, "cbNMEAKanal", Kind::Combo, "", {598, 33, 284, 21}, {.index = 3}},
    {1009, "Label21", Kind::Label, "Windrichtung PT", {50, 33, 115, 20}},
    {1010, "chkCOM", Kind::Check_Box, "COM1:", {160, 9, 56, 20}, {.style = Style::No_Key}},
    {1011, "chkCOM", Kind::Check_Box, "COM2:", {224, 9, 56, 20}, {.style = Style::No_Key, .index = 1}},
    {1012, "cmdErasePage", Kind::Button, "Alle NMEA Einstellungen löschen", {784, 528, 136, 51}},
    {1013, "Protokoll7", Kind::Check_Box, "TXT  Windinformation", {8, 9, 145, 20}},
    {1014, "chkCOM", Kind::Check_Box, "COM3:", {288, 9, 56, 20}, {.style = Style::No_Key, .index = 2}},
    {1015, "lblWiederholrate", Kind::Label, "Wiederholrate:", {496, 9, 92, 20}},
    {1016, "cbWiederholrate", Kind::Combo, "", {598, 9, 81, 21}},
    {1017, "chkCOM", Kind::Check_Box, "COM4:", {352, 9, 56, 20}, {.style = Style::No_Key, .index = 3}},
    {1018, "chkCOM", Kind::Check_Box, "COM5:", {416, 9, 56, 20}, {.style = Style::No_Key, .index = 4}},
};
// clang-format on

// clang-format off
constexpr auto NMEA2_Bindings = Binding_Rows([](auto add) {
    add({"Protokoll7", 0, Binding_Kind::Check, RECORD_FIELD(NMEA_Settings, TXT_Aktiv)});
    constexpr Record_Array Ports = RECORD_ARRAY(NMEA_Settings, TXT_COM);
    // The bound comes from the record's own array, and p is also the box index: p = 3 ties the
    // COM4 box to Ports[3].
    for (int p = 0; p < Ports.size(); ++p)
        add({"chkCOM", p, Binding_Kind::Check, Ports[p]});
    add({"cbWiederholrate", 0, Binding_Kind::Combo_Index, RECORD_FIELD(NMEA_Settings, TXT_Rate)});
    constexpr Record_Array Inputs = RECORD_ARRAY(NMEA_Settings, TXT_Kanal);
    // The control index counts, not the row order: cbNMEAKanal 0 is id 1002, the second row of the
    // control table, while id 1000 is index 1.
    for (int i = 0; i < Inputs.size(); ++i)
        add({"cbNMEAKanal", i, Binding_Kind::Combo_Index, Inputs[i]});
});
// clang-format on

QComboBox* TMNMEA2_List(const char* name, int index = 0) {
    return TMNMEA2_Handle->Control<QComboBox>(QString::fromLatin1(name), index);
}

} // namespace

const Route<TMNMEA2> TMNMEA2::Routes[] = {
    {"cmdErasePage", Event::Clicked, &TMNMEA2::TMNMEA2_CMDERASEPAGE_BN_CLICKED},
};

TMNMEA2::TMNMEA2(QWidget* host) : Page(host, TMNMEA2_Page_Def) {
    TMNMEA2_Handle = this;
    Build(this, TMNMEA2_Controls, Routes);
    // Needs Build to have run, as the control is looked up among those it makes; id 1000 is the
    // list beside Windrichtung STB.
    Control(1000)->setFocus();
}

TMNMEA2::~TMNMEA2() {
    // Clears the handle only when it still names this page, so that a page made in the meantime
    // keeps it.
    if (TMNMEA2_Handle == this)
        TMNMEA2_Handle = nullptr;
}

QWidget* TMNMEA2_Show(QWidget* parent, qint32 /*modal*/, qint32 /*user_value*/) {
    return new TMNMEA2(parent);
}

void TMNMEA2::TMNMEA2_CMDERASEPAGE_BN_CLICKED() {
    // The controls are not refreshed here; the signal tells the listener that the block has
    // changed, and a declined question sends nothing.
    if (Erase_NMEA_Settings(this))
        emit NMEA_Settings_Erased();
}

void Fill_TMNMEA2_Lists() {
    if (TMNMEA2_Handle)
        Set_Combo_Items(TMNMEA2_List("cbWiederholrate"), NMEA_Rates());
}

void Fill_TMNMEA2_Kanal(const QStringList& items) {
    if (TMNMEA2_Handle)
        for (int i = 0; i < TXT_Inputs; ++i)
            Refill_Combo_Items(TMNMEA2_List("cbNMEAKanal", i), items);
}

void Show_TMNMEA2(const NMEA_Settings& block) {
    if (!TMNMEA2_Handle)
        return;
    Show_Fields(*TMNMEA2_Handle, NMEA2_Bindings, block);
    // Runs after the fields are shown so that the rule meets the boxes as the block set them; 1
    // stands for this page's single row of port boxes.
    NMEA_Port_Rule(*TMNMEA2_Handle, 1);
}

void Read_TMNMEA2(NMEA_Settings& block) {
    // Without a page the block keeps what it held.
    if (TMNMEA2_Handle)
        Read_Fields(*TMNMEA2_Handle, NMEA2_Bindings, block);
}
