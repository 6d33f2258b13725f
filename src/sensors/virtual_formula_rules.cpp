/*
 * Decides from one table, with a row for each formula kind, how the fields of a virtual sensor are
 * shown and whether its inputs suffice. Show_Formel_VIRTUELL turns a row into a layout, and
 * Formula_Check_Fails tests the chosen inputs against the same row. The kind is the row's index
 * and is range-checked in both. Kind 0, the free formula, is the exception: its needed inputs come
 * from the formula text. Nothing is kept between calls; labels are fetched anew for each layout.
 */
#include "sensors/virtual_formula_rules.h"

#include "platform/blanks.h"
#include "platform/language_texts.h"
#include "platform/program_state.h"
#include "station/station_channels.h"
#include "tables/processing_vocabulary.h"

namespace {

// Free shows the formula enabled and with its label, Greyed shows it disabled and without label,
// Hidden does not show it.
enum class Formula_Edit { Free, Greyed, Hidden };

// A label: a row of SenText, or one of these.
constexpr qint8 None = -1;
constexpr qint8 Own_Caption = -2;  // shown, its label keeps the caption it was created with
constexpr qint8 Sensor_Label = -3; // shown, labelled "Sensor #n"

// Sensor types: Taupunkt, Feuchte, Luftdruck, Temperatur, Spannung.
constexpr qint8 D = 4, H = 8, P = 16, T = 20, U = 21;

// The label codes cover all inputs and constants, while required and types reach only the first
// three inputs; a kind that needs a fourth would have to widen both arrays.
struct Formula_Kind {
    std::array<qint8, Virtual_Input_Count> inputs;
    std::array<qint8, Virtual_Input_Count> constants;
    Formula_Edit edit;
    bool lists;
    std::array<bool, 3> required; // kind 0: the inputs its formula names
    std::array<qint8, 3> types;   // 0: any
};

// Each unused field must be spelled out as None: an element left out would become 0, which is a
// real row of SenText and would show the field.
constexpr std::array<qint8, 5> No_Fields = {None, None, None, None, None};
// Shared by several kinds, as are some of the sets below, so a change here alters each row that
// uses it.
constexpr std::array<qint8, 5> Wind_Pair = {11, 12, None, None, None};
constexpr std::array<qint8, 5> Psychrometer = {0, 1, 2, None, None};
constexpr std::array<qint8, 5> Three_Phases = {5, 6, 7, None, None};
constexpr std::array<qint8, 5> Single_Sensor = {16, None, None, None, None};
constexpr std::array<qint8, 5> Visibility = {19, 20, None, None, None};

// The position of a row is its kind, so a row inserted in the middle renumbers all those after it.
// An empty required or types list demands nothing: kinds 12, 13 and 15 to 22 therefore pass
// Formula_Check_Fails with any inputs.
constexpr Formula_Kind Kinds[Formula_Kind_Count] = {
    {{Sensor_Label, Sensor_Label, Sensor_Label, Sensor_Label, Sensor_Label},
     {Own_Caption, Own_Caption, Own_Caption, Own_Caption, Own_Caption},
     Formula_Edit::Free,
     true,
     {},
     {}},
    {Psychrometer, No_Fields, Formula_Edit::Hidden, false, {true, true}, {T, T, P}},
    {Psychrometer, No_Fields, Formula_Edit::Hidden, false, {true, true}, {T, T, P}},
    {{0, 3, None, None, None}, No_Fields, Formula_Edit::Hidden, false, {true, true}, {T, H}},
    {{0, 4, None, None, None}, No_Fields, Formula_Edit::Greyed, false, {true, true}, {T, D}},
    {{0, 3, None, None, None}, No_Fields, Formula_Edit::Greyed, false, {true, true}, {T, H}},
    {{0, 2, None, None, None},
     {9, None, None, None, None},
     Formula_Edit::Greyed,
     false,
     {true, true},
     {T, P}},
    {{0, 10, 2, None, None},
     {8, None, None, None, None},
     Formula_Edit::Greyed,
     false,
     {true, true, true},
     {T, D, P}},
    {{2, None, None, None, None},
     {8, None, None, None, None},
     Formula_Edit::Greyed,
     false,
     {true},
     {P}},
    {Three_Phases, No_Fields, Formula_Edit::Greyed, false, {true, true, true}, {U, U, U}},
    {Single_Sensor, No_Fields, Formula_Edit::Greyed, false, {true}, {}},
    {Single_Sensor, No_Fields, Formula_Edit::Greyed, false, {true}, {}},
    {No_Fields, No_Fields, Formula_Edit::Greyed, false, {}, {}},
    {No_Fields, No_Fields, Formula_Edit::Greyed, false, {}, {}},
    {Three_Phases, No_Fields, Formula_Edit::Greyed, false, {true, true, true}, {U, U, U}},
    {{17, 18, None, None, None}, No_Fields, Formula_Edit::Hidden, true, {}, {}},
    {{22, None, None, None, None},
     {23, None, None, None, None},
     Formula_Edit::Hidden,
     false,
     {},
     {}},
    // The constant #5 shows the fixed 1000.0, greyed and without label.
    {Visibility, {Own_Caption, None, None, None, None}, Formula_Edit::Hidden, false, {}, {}},
    {Visibility, {21, None, None, None, None}, Formula_Edit::Hidden, false, {}, {}},
    {Wind_Pair, No_Fields, Formula_Edit::Greyed, false, {}, {}},
    {Wind_Pair, No_Fields, Formula_Edit::Greyed, false, {}, {}},
    {Wind_Pair, No_Fields, Formula_Edit::Greyed, false, {}, {}},
    {Wind_Pair, No_Fields, Formula_Edit::Greyed, false, {}, {}},
};

// Index of the row in Kinds whose constant #5 is fixed; it has to move along when rows are added
// before it.
constexpr qint32 Fixed_Constant_Kind = 17;

QString Sensor_Label_Text(int n) {
    if (Is_German())
        return QStringLiteral("Sensor #%1").arg(n);
    // The language file numbers these captions from Label8, so input 0 takes Label8 and input 4
    // takes Label12.
    return Get_Lng_Text(QStringLiteral("TMVIRTUELL"), QStringLiteral("Label%1").arg(8 + n));
}

// Own_Caption matches none of the branches and so leaves the default state, without a label text.
// n is used only for the "Sensor #n" caption.
Formula_Field_State Field_State(qint8 label, int n) {
    Formula_Field_State state;
    if (label == None) {
        state.shown = false;
        state.enabled = false;
        state.label_shown = false;
    } else if (label == Sensor_Label) {
        state.label = Sensor_Label_Text(n);
    } else if (label >= 0) {
        state.label = SenText.at(label);
    }
    return state;
}

QString Item_Name(const Formula_Input& input) {
    // Drops the first six characters of the list entry, which are not part of the name; a shorter
    // text gives an empty string.
    return input.text.mid(6);
}

} // namespace

Formula_Layout Show_Formel_VIRTUELL(qint32 kind) {
    Formula_Layout layout;
    // An unknown kind gets the default layout instead of reading outside the table.
    if (kind < 0 || kind >= Formula_Kind_Count)
        return layout;
    const Formula_Kind& row = Kinds[kind];
    layout.lists_enabled = row.lists;
    for (int n = 0; n < Virtual_Input_Count; ++n) {
        layout.inputs.at(n) = Field_State(row.inputs.at(n), n);
        // Constants are numbered on from the inputs: constant 0 is #5 and constant 4 is #9.
        layout.constants.at(n) = Field_State(row.constants.at(n), n + 5);
    }
    layout.formula_label_shown = row.edit == Formula_Edit::Free;
    layout.formula_enabled = row.edit == Formula_Edit::Free;
    layout.formula_shown = row.edit != Formula_Edit::Hidden;
    // Runs after the loop because it corrects what Field_State set for this constant: the field
    // stays visible but can't be edited, and its value is supplied here.
    if (kind == Fixed_Constant_Kind) {
        Formula_Field_State& fixed = layout.constants.at(0);
        fixed.enabled = false;
        fixed.label_shown = false;
        layout.constant_5_text = QStringLiteral("1000.0");
    }
    return layout;
}

// Entry 0 counts as empty, and so does a later entry whose name starts with "---". A negative
// selection is not empty here, though Get_Input_Sensortyp gives it type 0.
bool Input_Is_Empty(const Formula_Input& input) {
    if (input.selected == 0)
        return true;
    return input.selected > 0 && Item_Name(input).startsWith(QStringLiteral("---"));
}

qint32 Get_Input_Sensortyp(const Formula_Input& input) {
    // Type 0 equals none of the types that the table demands, so without a list entry a typed
    // input can't pass.
    if (input.selected <= 0)
        return 0;
    return Get_Sensortyp(Trim_Blanks(Item_Name(input)));
}

// True means the inputs do not suffice. An unknown kind has no row to test against and returns
// false.
bool Formula_Check_Fails(qint32 kind, const Formula_Inputs& inputs, const QString& formula) {
    if (kind < 0 || kind >= Formula_Kind_Count)
        return false;
    if (kind == 0) {
        // Only inputs named in the text must be filled: "#0 + #2" needs inputs 0 and 2 and ignores
        // the rest. The constants #5 to #9 are not tested.
        for (int n = 0; n < Virtual_Input_Count; ++n)
            if (formula.contains(QStringLiteral("#%1").arg(n)) && Input_Is_Empty(inputs.at(n)))
                return true;
        return false;
    }
    const Formula_Kind& row = Kinds[kind];
    for (std::size_t n = 0; n < row.required.size(); ++n)
        if (row.required.at(n) && Input_Is_Empty(inputs.at(n)))
            return true;
    // The type must match exactly. Kind 7, for example, wants types 20, 4 and 16 in its three
    // inputs, so swapping the first two fails although all are filled. A 0 in the row accepts any
    // sensor.
    for (std::size_t n = 0; n < row.types.size(); ++n)
        if (row.types.at(n) != 0 && Get_Input_Sensortyp(inputs.at(n)) != row.types.at(n))
            return true;
    return false;
}
