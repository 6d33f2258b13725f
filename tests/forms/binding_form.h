/*
 * Declares a packed record, a table that ties its fields to controls by name, and a form that
 * creates those controls. The control names join the parts: Fixture_Fields, Controls and Routes
 * refer to a control by the same string, so a rename has to reach each table that uses it. The
 * form's constructor builds the controls with their routes and then fills the combo. From then on
 * the handlers only append to public lists, which the form itself does not empty, so entries pile
 * up for as long as it lives.
 */
#pragma once

// A page-like form with one control of each bound kind, the record its binding table reads and
// writes, and a log of every route that fires.

#include "forms/combo_items.h"
#include "forms/field_binding.h"
#include "forms/form.h"
#include "platform/program_state.h"

#include <QComboBox>
#include <QStringList>

#pragma pack(push, 1)
// Packed to one byte, so each field starts right where the previous one ends: Active at offset 40,
// Choice at 42, Tail at 46.
struct Fixture_Record {
    char Name[12]; // blank-padded
    // Eight bytes leave room for seven characters and the terminating zero.
    char Note[8];  // zero-terminated
    qint32 Count;  // numeric field
    double Factor; // numeric field with two decimals
    qint32 Port;   // plain edit, shown "0000"
    qint32 Kind;   // list index
    // Choice follows two bytes later, so a 32-bit write to this field would also overwrite the
    // lower half of Choice.
    qint16 Active; // check box, 16 bits
    qint32 Choice; // option array of three
    // Lies directly behind Choice, the last bound field, so a write running past Choice would
    // change these bytes.
    char Tail[6];  // bound to nothing
};
#pragma pack(pop)
// 12 + 8 + 4 + 8 + 4 + 4 + 2 + 4 + 6 = 52. With natural alignment Choice would move to 44 and the
// size would grow to 56, so losing the packing stops the build here.
static_assert(sizeof(Fixture_Record) == 52);

// clang-format off
inline constexpr Field_Binding Fixture_Fields[] = {
    {"txtName", 0, Binding_Kind::Text, RECORD_FIELD(Fixture_Record, Name), {.blanks = Blanks::Trimmed_When_Shown}},
    {"txtNote", 0, Binding_Kind::Zero_Text, RECORD_FIELD(Fixture_Record, Note)},
    {"txtCount", 0, Binding_Kind::Number, RECORD_FIELD(Fixture_Record, Count), {.mask = "####0"}},
    {"txtFactor", 0, Binding_Kind::Number, RECORD_FIELD(Fixture_Record, Factor), {.mask = "#0.00"}},
    {"txtPort", 0, Binding_Kind::Number, RECORD_FIELD(Fixture_Record, Port), {.mask = "0000"}},
    {"cbKind", 0, Binding_Kind::Combo_Index, RECORD_FIELD(Fixture_Record, Kind)},
    {"chkActive", 0, Binding_Kind::Check, RECORD_FIELD(Fixture_Record, Active)},
    {"optChoice", 0, Binding_Kind::Option, RECORD_FIELD(Fixture_Record, Choice)},
};
// clang-format on

class Binding_Form : public Form {
public:
    // Build has to come first, because cbKind can be looked up only once it exists.
    Binding_Form() : Form(nullptr, Window) {
        Build(this, Controls, Routes);
        for (const char* item : {"Analog", "Digital", "Seriell"})
            Add_Combo_Item(Control<QComboBox>(QStringLiteral("cbKind")), QString::fromLatin1(item));
    }

    // Initialised before the constructor's body runs, so a route that fires during Build can
    // already append.
    QStringList log;           // "control event" for every route, in order
    mutable QStringList asked; // what the typing rule was asked about
    // Grows together with the "txtName change" entries of log: the second value belongs to the
    // second such entry.
    QList<qint32> filling;     // Filling_Controls at each change of txtName

private:
    void FIXBIND_TXTNAME_EN_CHANGE() {
        log << QStringLiteral("txtName change");
        filling << Filling_Controls;
    }
    void FIXBIND_TXTNAME_EN_SETFOCUS() { log << QStringLiteral("txtName setfocus"); }
    void FIXBIND_TXTNAME_EN_KILLFOCUS() { log << QStringLiteral("txtName killfocus"); }
    void FIXBIND_TXTCOUNT_FTN_CHANGE() { log << QStringLiteral("txtCount change"); }
    void FIXBIND_TXTCOUNT_FTN_SETFOCUS() { log << QStringLiteral("txtCount setfocus"); }
    void FIXBIND_TXTCOUNT_FTN_KILLFOCUS() { log << QStringLiteral("txtCount killfocus"); }
    // No 9; notes each text it is asked about.
    Key_Outcome Port_Key(int, const Typed_Text& typed) const {
        // Noted before the verdict, so a refused 9 is listed too. The rule is const, which is why
        // asked is mutable.
        asked << typed.text;
        return Every_Character(typed.text, [](QChar c) { return c != u'9'; });
    }
    void FIXBIND_CBKIND_CBN_SELCHANGE() { log << QStringLiteral("cbKind selchange"); }
    void FIXBIND_CHKACTIVE_BN_CLICKED() { log << QStringLiteral("chkActive clicked"); }
    // One handler serves the three buttons and tells them apart by index: a click on Drei logs
    // "optChoice clicked 2".
    void FIXBIND_OPTCHOICE_BN_CLICKED(int index) {
        log << QStringLiteral("optChoice clicked ") + QString::number(index);
    }

    static constexpr Form_Def Window{
        .form = "FIXBIND", .caption = "Bindung", .place = {0, 0, 420, 260}};
    // clang-format off
    static constexpr Control_Def Controls[] = {
        {1000, "txtName", Kind::Edit, "", {8, 8, 160, 21}},
        {1001, "txtNote", Kind::Edit, "", {8, 36, 160, 21}},
        {1002, "txtCount", Kind::Numeric, "", {8, 64, 80, 21}, {.format = "4 0 NNNNN"}},
        {1003, "txtFactor", Kind::Numeric, "", {8, 92, 80, 21}, {.format = "6 2 YYNNN"}},
        {1004, "txtPort", Kind::Edit, "", {8, 120, 80, 21}},
        {1005, "cbKind", Kind::Combo, "", {200, 8, 150, 21}},
        {1006, "chkActive", Kind::Check_Box, "Aktiv", {200, 36, 100, 20}},
        {1007, "optChoice", Kind::Option, "Eins", {200, 64, 100, 20}, {.style = Style::Group}},
        {1008, "optChoice", Kind::Option, "Zwei", {200, 88, 100, 20}, {.index = 1}},
        {1009, "optChoice", Kind::Option, "Drei", {200, 112, 100, 20}, {.index = 2}},
    };
    // clang-format on
    static constexpr Route<Binding_Form> Routes[] = {
        {"txtName", Event::Change, &Binding_Form::FIXBIND_TXTNAME_EN_CHANGE},
        {"txtName", Event::Set_Focus, &Binding_Form::FIXBIND_TXTNAME_EN_SETFOCUS},
        {"txtName", Event::Kill_Focus, &Binding_Form::FIXBIND_TXTNAME_EN_KILLFOCUS},
        {"txtCount", Event::Change, &Binding_Form::FIXBIND_TXTCOUNT_FTN_CHANGE},
        {"txtCount", Event::Set_Focus, &Binding_Form::FIXBIND_TXTCOUNT_FTN_SETFOCUS},
        {"txtCount", Event::Kill_Focus, &Binding_Form::FIXBIND_TXTCOUNT_FTN_KILLFOCUS},
        {"txtPort", &Binding_Form::Port_Key},
        {"cbKind", Event::Sel_Change, &Binding_Form::FIXBIND_CBKIND_CBN_SELCHANGE},
        {"chkActive", Event::Clicked, &Binding_Form::FIXBIND_CHKACTIVE_BN_CLICKED},
        {"optChoice", Event::Clicked, &Binding_Form::FIXBIND_OPTCHOICE_BN_CLICKED},
    };
};
