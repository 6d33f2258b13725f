/*
 * Shows and edits one virtual channel of Channel_Tables in a dialog. Creation fills the lists and
 * fields from the tables, takes the calculation kind into Selected_Berechnung and lets the layout
 * of that kind decide what is visible and enabled. The tables stay untouched until OK, which runs
 * the formula check and then writes the fields back; Cancel and closing the window just end the
 * dialog. Two indices run through the code: ch_ counts all channels, while v counts from the first
 * extension channel.
 */
#include "sensors/virtuell.h"

#include "forms/combo_items.h"
#include "forms/control_text.h"
#include "forms/field_binding.h"
#include "platform/blanks.h"
#include "platform/cp1252.h"
#include "platform/language_texts.h"
#include "platform/leading_number.h"
#include "platform/program_state.h"
#include "records/channel_tables.h"
#include "sensors/channel_key_filters.h"
#include "sensors/virtual_formula_rules.h"
#include "station/station_channels.h"
#include "tables/processing_vocabulary.h"

#include <QComboBox>
#include <QLabel>

// Set from the channel's formula whenever the dialog is created and read again by the layout and
// by the check on OK. OK does not write it back, so the dialog leaves the stored Berechnungsart as
// it is.
qint32 Selected_Berechnung = 0;

namespace {

constexpr Form_Def VIRTUELL_Form{.form = "VIRTUELL",
                                 .caption = "Definition virtueller Sensor",
                                 .place = {2, 2, 726, 500},
                                 .style = Window_Style::Sizable,
                                 .help_context = 1120,
                                 .section = "TMVIRTUELL",
                                 .background = System_Button_Face,
                                 .icon = "IMAGE_KONSTRUKTION"};

// clang-format off
constexpr Control_Def VIRTUELL_Controls[] = {
    {1000, "txtBezeichnung", Kind::Edit, "", {131, 31, 330, 20}, {.style = Style::Select_All, .max_chars = 32}},
    {1001, "txtKurzbezeichnung", Kind::Edit, "", {132, 58, 150, 20}, {.style = Style::Select_All, .max_chars = 16}},
    {1002, "txtEinheit", Kind::Edit, "", {131, 85, 80, 20}, {.style = Style::Select_All, .max_chars = 6}},
    {1003, "cbDezimalstellen", Kind::Combo, "", {131, 112, 77, 21}},
    {1004, "cbSensortyp", Kind::Combo, "", {131, 140, 192, 21}},
    {1005, "cbVerarbeitung", Kind::Combo, "", {131, 169, 256, 21}},
    {1006, "cbFormelSensor", Kind::Combo, "", {160, 216, 253, 21}},
    {1007, "cbFormelSensor", Kind::Combo, "", {160, 247, 253, 21}, {.index = 1}},
    {1008, "cbFormelSensor", Kind::Combo, "", {160, 278, 253, 21}, {.index = 2}},
    {1009, "cbFormelSensor", Kind::Combo, "", {160, 309, 253, 21}, {.index = 3}},
    {1010, "cbFormelSensor", Kind::Combo, "", {160, 340, 253, 21}, {.index = 4}},
    {1011, "txtKonstante", Kind::Numeric, "", {568, 215, 124, 21}, {.resize = "FL,FT,FL,FT", .format = "106 YYNNN"}},
    {1012, "txtKonstante", Kind::Numeric, "", {568, 245, 124, 21}, {.index = 1, .resize = "FL,FT,FL,FT", .format = "106 YYNNN"}},
    {1013, "txtKonstante", Kind::Numeric, "", {568, 277, 124, 21}, {.index = 2, .resize = "FL,FT,FL,FT", .format = "106 YYNNN"}},
    {1014, "txtKonstante", Kind::Numeric, "", {568, 309, 124, 21}, {.index = 3, .resize = "FL,FT,FL,FT", .format = "106 YYNNN"}},
    {1015, "txtKonstante", Kind::Numeric, "", {568, 342, 124, 21}, {.index = 4, .resize = "FL,FT,FL,FT", .format = "106 YYNNN"}},
    {1016, "txtFormel", Kind::Edit, "", {16, 403, 675, 20}, {.max_chars = 112}},
    {1, "cmdOK", Kind::Button, "OK", {622, 432, 80, 24}},
    {1017, "cmdCancel", Kind::Button, "Abbruch", {526, 432, 80, 24}},
    {1018, "lblSensorname", Kind::Label, "", {132, 4, 328, 20}, {.style = Style::Sunken}},
    {1019, "Label3", Kind::Label, "Einheit:", {11, 85, 116, 20}},
    {1020, "Label7", Kind::Label, "Kurzbezeichnung:", {12, 58, 116, 20}},
    {1021, "Label19", Kind::Label, "Achtung!  Eingeschränkter Zeichensatz!", {290, 59, 224, 20}},
    {1022, "lblSensor", Kind::Label, "Sensor:", {12, 4, 115, 20}, {.style = Style::No_Key}},
    {1023, "Label1", Kind::Label, "Bezeichnung:", {11, 31, 116, 20}},
    {1024, "Label5", Kind::Label, "Sensortyp:", {11, 141, 116, 20}},
    {1025, "Label4", Kind::Label, "Dezimalstellen:", {11, 113, 116, 20}},
    {1026, "Label19", Kind::Label, "Achtung!  Eingeschränkter Zeichensatz!", {290, 86, 224, 20}, {.index = 1}},
    {1027, "Frame1", Kind::Group_Box, "Formel-Daten", {2, 194, 701, 235}},
    {1028, "Label6", Kind::Label, "Messwertverarbeitung:", {11, 169, 116, 20}},
    {1029, "Label8", Kind::Label, "Sensor  #0 :", {18, 216, 133, 20}},
    {1030, "Label9", Kind::Label, "Sensor  #1:", {18, 248, 133, 20}},
    {1031, "Label10", Kind::Label, "Sensor  #2 :", {18, 279, 133, 20}},
    {1032, "Label11", Kind::Label, "Sensor  #3 :", {18, 310, 133, 20}},
    {1033, "Label12", Kind::Label, "Sensor  #4 :", {18, 341, 133, 20}},
    {1034, "Label13", Kind::Label, "Konstante  #5 :", {425, 216, 133, 20}},
    {1035, "Label14", Kind::Label, "Konstante  #6 :", {425, 247, 133, 20}},
    {1036, "Label15", Kind::Label, "Konstante  #7 :", {425, 278, 133, 20}},
    {1037, "Label16", Kind::Label, "Konstante  #8 :", {425, 309, 133, 20}},
    {1038, "Label17", Kind::Label, "Konstante  #9 :", {425, 342, 133, 20}},
    {1039, "Label18", Kind::Label, "Freie Formel:", {19, 375, 80, 20}},
};
// clang-format on

constexpr Message_Def VIRTUELL_Messages[] = {
    {50, "Bitte prüfen Sie Ihre Sensorauswahl!", Msg_Buttons::Ok, Msg_Icon::Error,
     Msg_Kind::Failure},
};

// Six decimal places. OK reads the constants back from the field texts, so even a constant the
// user leaves alone passes through this format.
constexpr const char* Constant_Mask = "#####0.000000";
// Items 0 to 6. The position in the list is the number of decimals itself, which is why the stored
// value can be selected directly.
constexpr int Decimal_Items = 7;

// A stored value without an item leaves the list with no selection: with seven items, 6 selects
// the last one, while 7 and -1 select nothing.
void Select(QComboBox* list, qint32 item) {
    list->setCurrentIndex(item >= 0 && item < list->count() ? item : -1);
}

// The label has no enabled state of its own and follows label_shown, so a disabled field can keep
// a normal label. A state without a text leaves the label as it is; applying a second layout would
// therefore not bring back a caption that the first one replaced.
void Apply_State(QWidget* field, QWidget* label, const Formula_Field_State& state) {
    field->setVisible(state.shown);
    field->setEnabled(state.enabled);
    label->setVisible(state.label_shown);
    label->setEnabled(state.label_shown);
    if (state.label)
        Set_Control_Text(label, *state.label);
}

} // namespace

// The Cancel button and the closing of the window share one handler. The three entries without an
// event connect the text fields to their key filters.
const Route<VIRTUELL> VIRTUELL::Routes[] = {
    {"cmdOK", Event::Clicked, &VIRTUELL::VIRTUELL_CMDOK_BN_CLICKED},
    {"cmdCancel", Event::Close_Clicked, &VIRTUELL::VIRTUELL_CMDCANCEL_BN_CLICKED},
    {"txtKurzbezeichnung", &VIRTUELL::Short_Name_Key},
    {"txtEinheit", &VIRTUELL::Unit_Key},
    {"txtFormel", &VIRTUELL::Formula_Key},
    {Event::Close, &VIRTUELL::VIRTUELL_CMDCANCEL_BN_CLICKED},
};

VIRTUELL::VIRTUELL(QWidget* owner) : Form(owner, VIRTUELL_Form) {
    // The dialog edits S18 to S60 only; the pages never open it below.
    ch_ = qBound(First_Extension_Channel, Selected_Channel, Channel_Count - 1);
    // Build comes first because the filling looks the controls up by name. The filling also
    // indexes the tables with ch_, which therefore has to be within its range by now.
    Build(this, VIRTUELL_Controls, Routes);
    VIRTUELL_WM_CREATE();
}

// The order matters: each list gets its items before its selection, and the layout comes last
// because it needs the calculation kind and may replace the text of the first constant.
void VIRTUELL::VIRTUELL_WM_CREATE() {
    const Station_Channels& tables = Channel_Tables;
    // S18 gives v = 0 and S60 gives v = 42. Arrays indexed with v start at the first extension
    // channel, those indexed with ch_ cover the channels below it too.
    const qint32 v = ch_ - First_Extension_Channel;
    const Virtual_Formula& formula = tables.Channel_Formula[v];

    auto* decimals = Control<QComboBox>(QStringLiteral("cbDezimalstellen"));
    decimals->clear();
    for (int n = 0; n < Decimal_Items; ++n)
        Add_Combo_Item(decimals, QStringLiteral(" %1").arg(n));

    // Each item carries its type row, so a skipped row cannot shift the types behind it.
    auto* types = Control<QComboBox>(QStringLiteral("cbSensortyp"));
    types->clear();
    Add_Combo_Item(types, PC_Sensor_Typ.at(1, 0), 0);
    // Row 0 is added above whatever its text; later rows named "---" are left out. If row 3 were
    // such a row, row 4 would stand at position 3 but still carry 4 as its data.
    for (int row = 1; row <= 26; ++row)
        if (PC_Sensor_Typ.at(1, row) != QStringLiteral("---"))
            Add_Combo_Item(types, PC_Sensor_Typ.at(1, row), row);

    // No row may be skipped here: the stored processing value is the position in this list.
    auto* processing = Control<QComboBox>(QStringLiteral("cbVerarbeitung"));
    processing->clear();
    for (const QString& row : Verarbeitung.rows())
        Add_Combo_Item(processing, row);

    // "---" takes position 0, so the position of every other item equals its channel number and
    // can be stored as the input. The list ends with the channel being edited: for channel 20 it
    // has 21 items, 0 to 20.
    QStringList inputs{QStringLiteral("---")};
    for (qint32 n = 1; n <= ch_; ++n)
        inputs.append(Channel_Item_Text(n));
    for (int k = 0; k < Virtual_Input_Count; ++k) {
        auto* list = Control<QComboBox>(QStringLiteral("cbFormelSensor"), k);
        list->clear();
        for (const QString& item : inputs)
            Add_Combo_Item(list, item);
        // An input above ch_ has no item here and shows as no selection.
        Select(list, formula.Eingang[k]);
        Set_Control_Text(Control(QStringLiteral("txtKonstante"), k),
                         Format_Number(formula.Konstante[k], Constant_Mask));
    }

    // The sensor and short name are indexed with ch_, designation and unit with v; mixing the two
    // would read another channel's entry. The blanks that pad the stored texts are removed for
    // editing.
    Set_Control_Text(Control("lblSensorname"), Trim_Blanks(Get_Text(tables.Channel_Sensor[ch_])));
    Set_Control_Text(Control("txtKurzbezeichnung"), Trim_Blanks(Get_Text(tables.Channel_LCD[ch_])));
    Set_Control_Text(Control("txtBezeichnung"),
                     Trim_Blanks(Get_Text(tables.Channel_Designation[v])));
    Set_Control_Text(Control("txtEinheit"), Trim_Blanks(Get_Text(tables.Channel_Unit[v])));
    Set_Control_Text(Control("txtFormel"), Trim_Blanks(Get_Text(formula.Formeltext)));
    // The type is found by its row number, not by position. A type whose row was left out gives
    // -1, which clears the selection, and OK then keeps the stored type.
    types->setCurrentIndex(types->findData(tables.Channel_Sensor_Type[ch_]));
    Select(decimals, tables.Channel_Decimals[v]);
    Select(processing, tables.Channel_Processing[ch_]);

    // Has to be set before the layout is applied, which reads the kind from this variable and not
    // from the formula.
    Selected_Berechnung = formula.Berechnungsart;
    Apply_Layout();
}

void VIRTUELL::Apply_Layout() {
    // While the flag is 1 the controls keep the state they already have.
    if (Filling_Controls == 1)
        return;
    const Formula_Layout layout = Show_Formel_VIRTUELL(Selected_Berechnung);
    // The label names are computed: input n belongs to Label8 to Label12, constant n to Label13 to
    // Label17. For n = 2 these are Label10 and Label15, the captions of sensor #2 and constant #7.
    // Renaming or renumbering a label breaks this pairing.
    for (int n = 0; n < Virtual_Input_Count; ++n) {
        Apply_State(Control(QStringLiteral("cbFormelSensor"), n),
                    Control(QStringLiteral("Label%1").arg(8 + n)), layout.inputs.at(n));
        Apply_State(Control(QStringLiteral("txtKonstante"), n),
                    Control(QStringLiteral("Label%1").arg(13 + n)), layout.constants.at(n));
    }
    QWidget* formula = Control("txtFormel");
    formula->setVisible(layout.formula_shown);
    formula->setEnabled(layout.formula_enabled);
    Control("Label18")->setVisible(layout.formula_label_shown);
    // Disabled lists keep their selection, and OK reads them like the others.
    Control("cbSensortyp")->setEnabled(layout.lists_enabled);
    Control("cbVerarbeitung")->setEnabled(layout.lists_enabled);
    // Replaces the stored constant that was just put into the field, so OK stores this text's
    // number unless the user changes it.
    if (layout.constant_5_text)
        Set_Control_Text(Control(QStringLiteral("txtKonstante"), 0), *layout.constant_5_text);
}

// Checks first and writes afterwards, so a refused OK leaves the tables unchanged and the dialog
// open with its entries.
void VIRTUELL::VIRTUELL_CMDOK_BN_CLICKED() {
    Formula_Inputs inputs;
    // All five inputs are handed over, hidden ones included; the check decides by the kind which
    // of them matter.
    for (int k = 0; k < Virtual_Input_Count; ++k) {
        const auto* list = Control<QComboBox>(QStringLiteral("cbFormelSensor"), k);
        inputs.at(k) = {list->currentIndex(), list->currentText()};
    }
    const QString formula_text = Control_Text(Control("txtFormel"));
    // The check runs in master mode too, but its result then stops nothing.
    if (Formula_Check_Fails(Selected_Berechnung, inputs, formula_text) && Master_Mode == 0) {
        Show_Message(QStringLiteral("DXSTATION"), Message(VIRTUELL_Messages, 50), this);
        return;
    }

    Station_Channels& tables = Channel_Tables;
    const qint32 v = ch_ - First_Extension_Channel;
    Virtual_Formula& formula = tables.Channel_Formula[v];
    Put_Text(tables.Channel_LCD[ch_], Control_Text(Control("txtKurzbezeichnung")));
    // Hidden inputs and constants are stored as well, with whatever their controls hold.
    for (int k = 0; k < Virtual_Input_Count; ++k) {
        formula.Eingang[k] = Chosen_Or_Kept(Control<QComboBox>(QStringLiteral("cbFormelSensor"), k),
                                            formula.Eingang[k]);
        formula.Konstante[k] =
            Leading_Number(Control_Text(Control(QStringLiteral("txtKonstante"), k)));
    }
    Put_Text(tables.Channel_Designation[v], Control_Text(Control("txtBezeichnung")));
    Put_Text(tables.Channel_Unit[v], Control_Text(Control("txtEinheit")));
    Put_Text(formula.Formeltext, formula_text);
    // The row number comes from the item's data because left-out rows make position and type
    // differ. Without a selection the stored type stays.
    const auto* types = Control<QComboBox>(QStringLiteral("cbSensortyp"));
    if (types->currentIndex() >= 0)
        tables.Channel_Sensor_Type[ch_] = types->currentData().toInt();
    tables.Channel_Decimals[v] = Chosen_Or_Kept(
        Control<QComboBox>(QStringLiteral("cbDezimalstellen")), tables.Channel_Decimals[v]);
    tables.Channel_Processing[ch_] = Chosen_Or_Kept(
        Control<QComboBox>(QStringLiteral("cbVerarbeitung")), tables.Channel_Processing[ch_]);
    // There may be no label for the channel. The text is read back from the table, so the label
    // shows what was stored and not what was typed.
    if (QLabel* label = Channel_LCD_Label(ch_))
        label->setText(Get_Text(tables.Channel_LCD[ch_]));
    Close_Form(this, 0);
}

// Nothing has to be undone, since the controls only held copies of the table values.
void VIRTUELL::VIRTUELL_CMDCANCEL_BN_CLICKED() {
    Close_Form(this, 0);
}

// The three key filters differ only in the character check they pass on. The index is ignored
// because each of these field names occurs once.
Key_Outcome VIRTUELL::Short_Name_Key(int, const Typed_Text& typed) const {
    return Checked_Key(&Check_Key_Text_Kurz, typed);
}

Key_Outcome VIRTUELL::Unit_Key(int, const Typed_Text& typed) const {
    return Checked_Key(&Check_Key_Text, typed);
}

Key_Outcome VIRTUELL::Formula_Key(int, const Typed_Text& typed) const {
    return Checked_Key(&Check_Key_Formel, typed);
}

// Each call creates a new dialog, which reads the tables afresh; ownership passes to Show_Form.
qint32 VIRTUELL_Show(QWidget* parent, qint32 /*modal*/, qint32 /*user_value*/) {
    return Show_Form(std::make_unique<VIRTUELL>(parent));
}
