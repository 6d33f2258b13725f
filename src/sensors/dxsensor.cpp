/*
 * Runs the window in which sensor definitions are viewed and edited. Creation fills the selection
 * lists first and only then loads the sensor list, since a definition is shown by selecting rows
 * in them. In most lists the row is the stored number, so their order and completeness matter. The
 * channel type decides which of the analog, serial and virtual groups accept input, and the
 * scaling adds or removes the polynomial fields. New_Mode switches between picking a stored sensor
 * and naming a new one. Handlers that change the whole form run under a Window_Action.
 */
#include "sensors/dxsensor.h"

#include "forms/combo_items.h"
#include "forms/control_text.h"
#include "forms/window_action.h"
#include "platform/flag_guard.h"
#include "platform/program_state.h"
#include "platform/services.h"
#include "platform/str.h"
#include "records/record_lists.h"
#include "tables/processing_vocabulary.h"
#include "tables/serial_protocols.h"
#include "tables/station_vocabulary.h"

#include <QComboBox>
#include <QLineEdit>

// Shared by the actions of this window, which hand it to Window_Action to find out whether they
// may run. Creation sets it back to 0, so a new window does not start out blocked.
qint32 DXSENSOR_Save_Guard = 0;
SensorRecord Sensor_Copy{};

namespace {
constexpr Form_Def DXSENSOR_Form{.form = "DXSENSOR",
                                 .caption = "Sensordefinition",
                                 .place = {2, 2, 860, 696},
                                 .style = Window_Style::Close_Box | Window_Style::Sizable |
                                          Window_Style::Minimize_Box,
                                 .help_context = 1400,
                                 .background = System_Button_Face,
                                 .icon = "IMAGE_KONSTRUKTION"};

constexpr const char* Big_Font = "Segoe UI,14,0";
constexpr const char* Field_Rule = "FL,FT,FL,FT"; // numeric fields keep place and size
constexpr const char* Fraction_8_4 = "8 4 YYNNN";
constexpr const char* Fraction_10_10 = "1010YYNNN";
constexpr const char* Warning = "Achtung!  Eingeschränkter Zeichensatz!";

constexpr Control_Look Save_Note{
    .font = Big_Font, .text_colour = System_Window_Text, .back_colour = RGB(0, 255, 0)};
constexpr Control_Look New_Note{
    .font = Big_Font, .text_colour = System_Window_Text, .back_colour = RGB(255, 255, 128)};
constexpr Control_Look Small_Tahoma{.font = "Tahoma,-11,0,0,0,400,0,0,0,0,3,2,1,34"};

// clang-format off
constexpr Control_Def DXSENSOR_Controls[] = {
    {1000, "cbSensor", Kind::Combo, "", {105, 5, 380, 21}},
    {1001, "txtName", Kind::Edit, "", {105, 5, 380, 21}, {.style = Style::Hidden | Style::Disabled | Style::Select_All, .max_chars = 32}},
    {1002, "chkPJMaster", Kind::Check_Box, "Werksdefinition", {726, 5, 104, 20}, {.style = Style::Disabled}},
    {1003, "txtBezeichnung", Kind::Edit, "", {122, 57, 380, 21}, {.style = Style::Select_All, .max_chars = 32}},
    {1004, "txtToleranz", Kind::Edit, "", {710, 68, 112, 21}, {.style = Style::Hidden | Style::Disabled | Style::Digits_Only, .max_chars = 9}},
    {1005, "txtKurzbezeichnung", Kind::Edit, "", {121, 83, 188, 21}, {.style = Style::Select_All, .max_chars = 16}},
    {1006, "txtEinheit", Kind::Edit, "", {121, 108, 80, 21}, {.style = Style::Select_All, .max_chars = 6}},
    {1007, "cbWindEinheit", Kind::Combo, "", {578, 103, 244, 21}},
    {1008, "cbDezimalstellen", Kind::Combo, "", {120, 133, 77, 21}},
    {1009, "txtDokument", Kind::Edit, "", {576, 134, 248, 21}, {.style = Style::Upper_Case | Style::Select_All, .max_chars = 20}},
    {1010, "cbKanaltyp", Kind::Combo, "", {130, 165, 213, 21}},
    {1011, "cbMessbereich", Kind::Combo, "", {130, 212, 212, 21}},
    {1012, "cbSkalierung", Kind::Combo, "", {130, 261, 212, 21}},
    {1013, "txtSignalMin", Kind::Numeric, "", {132, 286, 110, 21}, {.resize = Field_Rule, .format = Fraction_8_4}},
    {1014, "txtSignalMax", Kind::Numeric, "", {352, 286, 110, 21}, {.resize = Field_Rule, .format = Fraction_8_4}},
    {1015, "txtWertMin", Kind::Numeric, "", {132, 309, 110, 21}, {.resize = Field_Rule, .format = Fraction_8_4}},
    {1016, "txtWertMax", Kind::Numeric, "", {352, 310, 110, 21}, {.resize = Field_Rule, .format = Fraction_8_4}},
    {1017, "cbPolynom", Kind::Combo, "", {130, 332, 110, 21}},
    {1018, "txtKoeffizient", Kind::Numeric, "", {128, 360, 110, 21}, {.resize = Field_Rule, .format = Fraction_10_10}},
    {1019, "txtKoeffizient", Kind::Numeric, "", {352, 360, 110, 21}, {.index = 1, .resize = Field_Rule, .format = Fraction_10_10}},
    {1020, "txtKoeffizient", Kind::Numeric, "", {128, 388, 110, 21}, {.index = 2, .resize = Field_Rule, .format = Fraction_10_10}},
    {1021, "txtKoeffizient", Kind::Numeric, "", {352, 388, 110, 21}, {.index = 3, .resize = Field_Rule, .format = Fraction_10_10}},
    {1022, "txtKoeffizient", Kind::Numeric, "", {128, 413, 110, 21}, {.index = 4, .resize = Field_Rule, .format = Fraction_10_10}},
    {1023, "txtKoeffizient", Kind::Numeric, "", {352, 413, 110, 21}, {.index = 5, .resize = Field_Rule, .format = Fraction_10_10}},
    {1024, "cbProtokoll", Kind::Combo, "", {592, 217, 232, 21}},
    {1025, "cbProtokollWert", Kind::Combo, "", {591, 244, 232, 21}},
    {1026, "cbFormel", Kind::Combo, "", {486, 366, 336, 21}},
    {1027, "txtGrenzwertMin", Kind::Numeric, "", {97, 463, 110, 21}, {.resize = Field_Rule, .format = Fraction_8_4}},
    {1028, "cbUnterschreitung", Kind::Combo, "", {320, 465, 152, 21}},
    {1029, "txtGrenzwertMax", Kind::Numeric, "", {97, 494, 110, 21}, {.resize = Field_Rule, .format = Fraction_8_4}},
    {1030, "cbUeberschreitung", Kind::Combo, "", {320, 493, 152, 21}},
    {1031, "cbSonderfunktion", Kind::Combo, "", {500, 465, 326, 21}},
    {1032, "txtWippenfaktor", Kind::Numeric, "", {672, 491, 110, 21}, {.resize = Field_Rule, .format = Fraction_8_4}},
    {1033, "cbVerarbeitung", Kind::Combo, "", {200, 547, 384, 21}},
    {1034, "chkICAO", Kind::Check_Box, "3 sec.  Berechnung aktiv", {603, 547, 220, 20}},
    {1035, "cbSensortyp", Kind::Combo, "", {201, 575, 383, 21}},
    {1036, "cmdSave", Kind::Button, "Speichern", {665, 625, 80, 24}},
    {1037, "cmdNew", Kind::Button, "Neu", {321, 625, 80, 24}},
    {1038, "cmdCopy", Kind::Button, "Kopieren", {493, 625, 80, 24}},
    {1039, "cmdErase", Kind::Button, "Löschen", {579, 625, 80, 24}},
    {1040, "cmdClose", Kind::Button, "Schließen", {753, 625, 80, 24}},
    {1041, "Label34", Kind::Label, "Berechnungsformel:", {486, 338, 144, 20}},
    {1042, "lblToleranzInfo", Kind::Label, "Schwankungsbreite in Bit.  0= 512 Bit.   Werte > 512   erhöhen die Toleranz.  3fach Poti 2048", {532, 48, 166, 43}, {.style = Style::Hidden | Style::Word_Wrap | Style::No_Key}},
    {1043, "Label35", Kind::Label, "Niederschlag  Wippenfaktor:", {500, 492, 161, 21}},
    {1044, "Label19", Kind::Label, Warning, {206, 108, 224, 20}, {.index = 1}},
    {1045, "Frame7", Kind::Group_Box, "VIRTUELL", {477, 315, 358, 109}},
    {1046, "Label32", Kind::Label, "Wert aus Protokoll:", {486, 247, 100, 20}},
    {1047, "Label33", Kind::Label, "Einheit (nur Wind)", {448, 106, 122, 21}},
    {1048, "Label31", Kind::Label, "Protokoll:", {486, 217, 92, 20}},
    {1049, "Label30", Kind::Label, "Koeffizient 5:", {249, 414, 88, 21}},
    {1050, "Label24", Kind::Label, "Koeffizient 0:", {24, 360, 88, 21}},
    {1051, "Label21", Kind::Label, "Polynom:", {24, 333, 86, 21}},
    {1052, "Label26", Kind::Label, "Koeffizient 1:", {251, 360, 88, 21}},
    {1053, "Label28", Kind::Label, "Koeffizient 3:", {251, 388, 88, 21}},
    {1054, "Label29", Kind::Label, "Koeffizient 4:", {24, 413, 88, 21}},
    {1055, "Label27", Kind::Label, "Koeffizient 2:", {24, 388, 88, 21}},
    {1056, "Label1", Kind::Label, "Sensor:", {12, 4, 92, 20}},
    {1057, "Label2", Kind::Label, "Bezeichnung:", {25, 57, 94, 20}},
    {1058, "Label3", Kind::Label, "Kurzbezeichnung:", {25, 84, 92, 20}},
    {1059, "Label4", Kind::Label, "Einheit:", {25, 109, 92, 20}},
    {1060, "Label5", Kind::Label, "Dezimalstellen:", {25, 136, 93, 20}},
    {1061, "Frame3", Kind::Group_Box, "SERIELL", {477, 194, 358, 109}},
    {1062, "cmdPrint", Kind::Button, "Drucken", {407, 625, 80, 24}, {.style = Style::Hidden | Style::Disabled | Style::No_Tab_Stop}},
    {1063, "Label8", Kind::Label, "Messbereich", {25, 213, 98, 21}},
    {1064, "Label7", Kind::Label, "Kanaltyp:", {25, 165, 96, 21}},
    {1065, "Label6", Kind::Label, "Sensortyp:", {24, 579, 159, 20}},
    {1066, "Label12", Kind::Label, "Signal Maximum:", {249, 285, 88, 21}},
    {1067, "Label10", Kind::Label, "Skalierungsart:", {25, 261, 96, 21}},
    {1068, "Label11", Kind::Label, "Signal Minimum:", {24, 285, 88, 21}},
    {1069, "Frame2", Kind::Group_Box, "Informationen", {16, 28, 822, 132}},
    {1070, "Label13", Kind::Label, "Wert Minimum:", {24, 309, 88, 21}},
    {1071, "Label14", Kind::Label, "Wert Maximum:", {249, 309, 88, 21}},
    {1072, "Label16", Kind::Label, "Maximum:", {21, 493, 64, 21}},
    {1073, "Frame4", Kind::Group_Box, "ANALOG  /  DIGITAL", {18, 193, 450, 244}},
    {1074, "Frame6", Kind::Group_Box, "Verarbeitung", {12, 529, 821, 77}},
    {1075, "Frame1", Kind::Group_Box, "Grenzwerte", {12, 441, 472, 84}},
    {1076, "Frame5", Kind::Group_Box, "Sonderfunktion", {484, 441, 348, 84}},
    {1077, "Label25", Kind::Label, "Sensordokument (pdf):", {446, 136, 126, 20}},
    {1078, "Label15", Kind::Label, "Minimum:", {21, 462, 65, 21}},
    {1079, "Label17", Kind::Label, "Unterschreitung:", {220, 465, 95, 21}},
    {1080, "Label18", Kind::Label, "Überschreitung:", {217, 493, 98, 21}},
    {1081, "Label20", Kind::Label, "Messwertverarbeitung:", {26, 549, 140, 21}},
    {1082, "lblSave", Kind::Label, "Speichern ....", {10, 619, 260, 32}, {.style = Style::Hidden | Style::Disabled | Style::Centre, .look = Save_Note}},
    {1083, "lblNeu", Kind::Label, "Neu", {512, 4, 108, 24}, {.style = Style::Hidden | Style::Centre | Style::No_Key, .look = New_Note}},
    {1084, "Label19", Kind::Label, Warning, {316, 84, 204, 20}},
    // Right of the first width: seen only in a widened window.
    {1085, "Label19", Kind::Label, Warning, {1092, 52, 224, 20}, {.index = 2, .look = Small_Tahoma}},
};
// clang-format on

// The controls a factory definition keeps locked outside master mode.
constexpr const char* General_Controls[] = {
    "txtBezeichnung",   "txtKurzbezeichnung", "txtEinheit",        "cbSensortyp",
    "cbDezimalstellen", "cbVerarbeitung",     "cbKanaltyp",        "txtGrenzwertMin",
    "txtGrenzwertMax",  "cbUnterschreitung",  "cbUeberschreitung", "cbSonderfunktion",
    "txtWippenfaktor",  "txtDokument",        "cbWindEinheit",     "chkICAO",
};

// What an action of the window keeps out of its steps: every control that takes input but Close.
constexpr int DXSENSOR_Close_Id = 1040;

// The polynomial list and the coefficients are left out on purpose: they are locked together with
// this group but opened only by the scaling.
constexpr const char* Analog_Controls[] = {"cbMessbereich", "cbSkalierung", "txtSignalMin",
                                           "txtSignalMax",  "txtWertMin",   "txtWertMax"};

constexpr qint32 Forbidden_Protocol = 10; // listed, and choosable, under a text of its own

template <class Table> void Add_Rows(QComboBox* list, const Table& table, int last) {
    // last is included: a last of 5 adds rows 0 to 5, six items. No row is skipped, so the item
    // index is the table row.
    for (int row = 0; row <= last; ++row)
        Add_Combo_Item(list, table.at(row));
}

// The column of SEN_Messbereich that lists the ranges of a channel kind.
int Range_Column(qint32 kind) {
    // Channel types 1 and 2 have a column of their own; the others, and a list without a selection
    // (-1), use column 1.
    return kind == 1 || kind == 2 ? 2 : 1;
}
} // namespace

// The close button and the window's own close event lead to the same handler, so that neither can
// get past its test for a running action.
const Route<DXSENSOR> DXSENSOR::Routes[] = {
    {"cmdClose", Event::Close_Clicked, &DXSENSOR::DXSENSOR_CMDCLOSE_BN_CLICKED},
    {"cmdSave", Event::Clicked, &DXSENSOR::DXSENSOR_CMDSAVE_BN_CLICKED},
    {"cmdErase", Event::Clicked, &DXSENSOR::DXSENSOR_CMDERASE_BN_CLICKED},
    {"cmdCopy", Event::Clicked, &DXSENSOR::DXSENSOR_CMDCOPY_BN_CLICKED},
    {"cmdNew", Event::Clicked, &DXSENSOR::DXSENSOR_CMDNEW_BN_CLICKED},
    {"cbSkalierung", Event::Sel_Change, &DXSENSOR::DXSENSOR_CBSKALIERUNG_CBN_SELCHANGE},
    {"cbKanaltyp", Event::Sel_Change, &DXSENSOR::DXSENSOR_CBKANALTYP_CBN_SELCHANGE},
    {"cbSensor", Event::Sel_Change, &DXSENSOR::DXSENSOR_CBSENSOR_CBN_SELCHANGE},
    {"cbProtokoll", Event::Sel_Change, &DXSENSOR::DXSENSOR_CBPROTOKOLL_CBN_SELCHANGE},
    {"txtKurzbezeichnung", &DXSENSOR::DXSENSOR_Check_Key},
    {"txtEinheit", &DXSENSOR::DXSENSOR_Check_Key_Ascii},
    {Event::Close, &DXSENSOR::DXSENSOR_CMDCLOSE_BN_CLICKED},
};

DXSENSOR::DXSENSOR(QWidget* owner) : Form(owner, DXSENSOR_Form) {
    // Has to come first: the focus call and the filling step look the controls up by name.
    Build(this, DXSENSOR_Controls, Routes);
    Control("cbSensor")->setFocus();
    DXSENSOR_WM_CREATE();
}

void DXSENSOR::DXSENSOR_WM_CREATE() {
    if (Master_Mode == 1)
        setWindowTitle(windowTitle() + QStringLiteral("   *** MASTERMODE ***"));
    New_Mode = 0;
    Filling_Controls = 0;
    DXSENSOR_Save_Guard = 0;

    // The tolerance field and its hint start out hidden and the factory check box locked; master
    // mode is what brings them into use.
    const bool master = Master_Mode != 0;
    Set_Input_Enabled(Control("chkPJMaster"), master);
    Control("lblToleranzInfo")->setVisible(master);
    Control("txtToleranz")->setVisible(master);
    Set_Input_Enabled(Control("txtToleranz"), master);

    // The order matters: showing a definition selects rows, and a row can only be selected once
    // the list holds it.
    Fill_Lists();
    Reload_cbSensor();
}

void DXSENSOR::Fill_Lists() {
    // Empties the list before handing it over, so that filling a second time does not double the
    // items.
    const auto list = [this](const char* name) {
        auto* combo = Control<QComboBox>(QString::fromLatin1(name));
        combo->clear();
        return combo;
    };
    QComboBox* decimals = list("cbDezimalstellen");
    // The item index is the number of decimal places, 0 to 6.
    for (int places = 0; places <= 6; ++places)
        Add_Combo_Item(decimals, Str(places));
    // The index in this list is the channel type itself, as the change handler passes it on to
    // Apply_Kind_Rule.
    Add_Rows(list("cbKanaltyp"), KanalTyp, 5);
    // Before the first definition is shown: every row of the analog column, the empty ones too.
    Add_Rows(list("cbMessbereich"), SEN_Messbereich.at(1), 8);
    Add_Rows(list("cbSkalierung"), Skalierung, 5);
    Add_Rows(list("cbPolynom"), Polynom, 5);
    QComboBox* protocols = list("cbProtokoll");
    // Stops at the smaller of the two limits, so the table is not read past its end: a maximum of
    // 40 with a last row of 30 fills rows 0 to 30. The forbidden protocol gets a substitute text
    // instead of being left out, which would move protocol 11 to index 10.
    for (int row = 0; row <= qMin(Seriell_Protokoll_Max, qint32(Seriell_Protokoll.last)); ++row)
        Add_Combo_Item(protocols, row == Forbidden_Protocol ? QStringLiteral("not allowed!")
                                                            : Seriell_Protokoll.at(row));
    Add_Rows(list("cbFormel"), Formel, 22);
    Add_Rows(list("cbWindEinheit"), WindEinheit_Array, 2);
    Add_Rows(list("cbUnterschreitung"), Mini_Text, 1);
    Add_Rows(list("cbUeberschreitung"), Maxi_Text, 1);
    Add_Rows(list("cbVerarbeitung"), Verarbeitung, 19);
    Add_Rows(list("cbSonderfunktion"), Sonderfunktion, 5);
    // Items carry their row: a language that blanks a type out with "---" shifts no other.
    QComboBox* types = list("cbSensortyp");
    // Row 0 goes in without the test for "---". After that the index and the row can differ: if
    // row 5 is blanked out, row 6 stands at index 5 but carries 6. Read the carried number, not
    // the index.
    Add_Combo_Item(types, PC_Sensor_Typ.at(1, 0), 0);
    for (int row = 1; row <= 26; ++row)
        if (PC_Sensor_Typ.at(1, row) != QStringLiteral("---"))
            Add_Combo_Item(types, PC_Sensor_Typ.at(1, row), row);
}

void DXSENSOR::Fill_cbSensor(const QStringList& names, const qint32& count) {
    auto* list = Control<QComboBox>("cbSensor");
    list->clear();
    // The names count from 1, and entry 0 is not shown. Both bounds are needed because count and
    // the list are passed separately: a count of 5 with four entries adds names 1 to 3.
    for (qint32 n = 1; n <= count && n < names.size(); ++n)
        Add_Combo_Item(list, names[n]);
}

void DXSENSOR::Select_Sensor(const QString& name) {
    auto* list = Control<QComboBox>("cbSensor");
    list->setCurrentIndex(Find_Combo_Name(list, name, Name_Match::Any_Case));
}

void DXSENSOR::Fill_cbMessbereich(const qint32& kind) {
    const Fill_Guard filling;
    auto* list = Control<QComboBox>("cbMessbereich");
    // Clearing also drops the selection; a caller that wants to keep it must read it before and
    // set it afterwards, as the channel type handler does.
    list->clear();
    const auto& column = SEN_Messbereich.at(Range_Column(kind));
    // Empty rows are left out, so the list can be shorter than nine items, and an index from the
    // list of another channel type may not exist in it.
    for (int row = 0; row <= 8; ++row)
        if (!column.at(row).isEmpty())
            Add_Combo_Item(list, column.at(row));
    // No messages run here: a pick shows the whole definition before the user's next input.
}

void DXSENSOR::Fill_cbProtokollWert(const qint32& protocol) {
    auto* list = Control<QComboBox>("cbProtokollWert");
    // Cleared before the range test, so that an unknown protocol leaves an empty list and not the
    // values of the one before.
    list->clear();
    // A definition stored without a protocol holds -1: no values rather than a row off the table.
    if (protocol < 0 || protocol > qMin(Seriell_Protokoll_Max, qint32(Seriell_Protokoll.last)))
        return;
    // All 100 rows are added, empty ones too, which keeps the item index equal to the row of the
    // value.
    for (int row = 0; row <= 99; ++row)
        Add_Combo_Item(list, Seriell_Messwert_Text.at(protocol, row));
}

void DXSENSOR::Enable_Analog_DXSENSOR(qint32 on) {
    for (const char* name : Analog_Controls)
        Set_Input_Enabled(Control(QString::fromLatin1(name)), on != 0);
    // Works in one direction only. Locking the group takes the polynomial fields along, but
    // opening it leaves them locked, because whether they apply depends on the scaling and not on
    // the channel type.
    if (on == 0) {
        Set_Input_Enabled(Control("cbPolynom"), false);
        for (int k = 0; k < Coefficient_Count; ++k)
            Set_Input_Enabled(Control("txtKoeffizient", k), false);
    }
}

void DXSENSOR::Enable_Polynom_DXSENSOR(qint32 on) {
    Set_Input_Enabled(Control("cbPolynom"), on != 0);
    for (int k = 0; k < Coefficient_Count; ++k)
        Set_Input_Enabled(Control("txtKoeffizient", k), on != 0);
    // The value range is the counterpart of the coefficients: one is open while the other is
    // locked. Switching the polynomial on overwrites both limits with 0.0, and switching it off
    // opens the fields again without bringing the old numbers back.
    for (const char* name : {"txtWertMin", "txtWertMax"}) {
        QWidget* field = Control(QString::fromLatin1(name));
        // A polynomial takes its values from the coefficients, never from a value range.
        if (on != 0)
            Set_Control_Text(field, QStringLiteral("0.0"));
        Set_Input_Enabled(field, on == 0);
    }
}

void DXSENSOR::Enable_Seriell_DXSENSOR(qint32 on) {
    Set_Input_Enabled(Control("cbProtokoll"), on != 0);
    Set_Input_Enabled(Control("cbProtokollWert"), on != 0);
}

void DXSENSOR::Enable_Virtuell_DXSENSOR(qint32 on) {
    Set_Input_Enabled(Control("cbFormel"), on != 0);
}

void DXSENSOR::Apply_Kind_Rule(qint32 kind) {
    // At most one group is open at a time. Anything that is neither serial nor virtual counts as
    // analog or digital, including -1 when no type is selected.
    Enable_Analog_DXSENSOR(kind != Serial_Kind && kind != Virtual_Kind);
    Enable_Seriell_DXSENSOR(kind == Serial_Kind);
    Enable_Virtuell_DXSENSOR(kind == Virtual_Kind);
}

void DXSENSOR::Enable_General(bool on) {
    // Covers the fields that are outside the three type groups, the channel type list among them.
    // The groups themselves follow Apply_Kind_Rule, so locking a definition completely takes more
    // than this call.
    for (const char* name : General_Controls)
        Set_Input_Enabled(Control(QString::fromLatin1(name)), on);
}

QList<QWidget*> DXSENSOR::Action_Inputs() const {
    // Close is left out and can still be clicked while an action runs; its handler therefore has
    // to ask Defer_Close before it closes anything.
    return Input_Controls(*this, DXSENSOR_Controls, DXSENSOR_Close_Id);
}

void DXSENSOR::DXSENSOR_CMDNEW_BN_CLICKED() {
    // Lives until the handler returns and so covers all the steps below. If the action does not
    // own the guard, the click is dropped without any change.
    const Window_Action action(this, DXSENSOR_Save_Guard, Action_Inputs());
    if (!action.Owns())
        return;
    // The same button enters and leaves the mode: the first click opens an empty definition, the
    // second gives it up.
    if (New_Mode == 0) {
        New_Mode = 1;
        Control("lblNeu")->show();
        QWidget* list = Control("cbSensor");
        // The list and the name field occupy the same rectangle, so one must be hidden and locked
        // whenever the other is shown. Leave_New_Mode does the exact reverse.
        list->hide();
        Set_Input_Enabled(list, false);
        QWidget* name = Control("txtName");
        name->show();
        Set_Input_Enabled(name, true);
        SensorRecord defaults{};
        // The form is filled with the defaults and not emptied, so the fields do not keep the
        // values of the sensor shown before.
        Init_Sensor(defaults);
        Show_Data_DXSENSOR(defaults);
        // Only after the field is shown and enabled, since Qt gives no focus to a disabled widget.
        // With the text selected, the first key typed replaces it.
        Set_Input_Focus(name);
        Control<QLineEdit>("txtName")->selectAll();
    } else {
        // Back to the list: its sensor as stored, so that a Save stores nothing the user never saw.
        Leave_New_Mode();
        Show_Listed_Sensor();
    }
}

void DXSENSOR::Leave_New_Mode() {
    // Changes only the mode and the two name controls. The other fields still hold the new
    // definition, so the caller has to show a stored sensor afterwards.
    New_Mode = 0;
    Control("lblNeu")->hide();
    QWidget* list = Control("cbSensor");
    list->show();
    Set_Input_Enabled(list, true);
    QWidget* name = Control("txtName");
    name->hide();
    Set_Input_Enabled(name, false);
    Set_Input_Focus(list);
}

void DXSENSOR::DXSENSOR_CBKANALTYP_CBN_SELCHANGE() {
    const Window_Action action(this, DXSENSOR_Save_Guard, Action_Inputs());
    if (!action.Owns())
        return;
    const qint32 kind = Control<QComboBox>("cbKanaltyp")->currentIndex();
    // A channel type set while the controls are being filled must not rebuild the ranges; only the
    // locks below are then brought up to date.
    if (Filling_Controls == 0) {
        auto* ranges = Control<QComboBox>("cbMessbereich");
        // Read before the refill, which clears the list.
        const int range = ranges->currentIndex();
        const Fill_Guard filling;
        Fill_cbMessbereich(kind);
        // The position is kept, not the text: index 2 stays index 2 even if the new column has
        // another range there. Index 7 in a list of five items becomes -1, no selection.
        ranges->setCurrentIndex(range < ranges->count() ? range : -1);
    }
    // The polynomial controls stay as they are until the scaling is chosen again.
    Apply_Kind_Rule(kind);
}

void DXSENSOR::DXSENSOR_CBSKALIERUNG_CBN_SELCHANGE() {
    // Any other scaling, or none selected, counts as no polynomial and opens the value range
    // again.
    Enable_Polynom_DXSENSOR(Control<QComboBox>("cbSkalierung")->currentIndex() == Polynom_Scaling);
}

void DXSENSOR::DXSENSOR_CBPROTOKOLL_CBN_SELCHANGE() {
    // The index can be passed on as the protocol number because Fill_Lists leaves no protocol out;
    // -1 empties the value list.
    Fill_cbProtokollWert(Control<QComboBox>("cbProtokoll")->currentIndex());
}

void DXSENSOR::DXSENSOR_CMDCLOSE_BN_CLICKED() {
    // When the close is deferred the form must stay as it is for now: the action still running
    // goes on using its controls.
    if (Window_Action::Defer_Close(this))
        return;
    Close_Form(this, 0);
}

qint32 DXSENSOR_Show(QWidget* owner) {
    // Ownership passes to Show_Form, whose result is returned unchanged.
    return Show_Form(std::make_unique<DXSENSOR>(owner));
}
