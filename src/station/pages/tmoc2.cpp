/*
 * Builds the tab page that edits range monitoring for both switching outputs and carries its
 * values to and from an OC_Settings block. One table lays out the controls, a second binds them by
 * name and index to block fields, and Show_TMOC2 and Read_TMOC2 run that second table in the two
 * directions. Free functions reach the page through TMOC2_Handle, so the page has to be built
 * first, and the channel lists filled before a block is shown. The block stores one tick per
 * range, and its counterpart is derived on the screen.
 */
#include "station/pages/tmoc2.h"

#include "platform/language_file.h"
#include "platform/program_state.h"
#include "station/pages/page_looks.h"
#include "station/pages/tmoc1.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>

// Null until a page is constructed and again once that page is destroyed, which is why filling,
// showing and reading test it first. It only refers to the page and does not own it.
TMOC2* TMOC2_Handle = nullptr;

namespace {

// The control rectangles that follow are measured from the page's corner, not from their group
// box: frOC23 starts at x = 528 and is 388 wide, so a check box at x = 546 could not lie inside it
// if 546 counted from the frame. New controls must fit the 934 by 544 page; the erase button ends
// at 785 + 136 = 921 across and 486 + 51 = 537 down.
constexpr Form_Def TMOC2_Page_Def{.form = "TMOC2",
                                  .place = {0, 0, 934, 544},
                                  .help_context = 1105,
                                  .background = System_Button_Face};

// The twelve minimum and maximum edits share this one format, so a change here reaches the range
// rows of both outputs. How a stored value is displayed is set separately, by the mask in Range.
constexpr const char* OC2_Range_Format = "6 2 YYNNN";

// clang-format off
constexpr Control_Def TMOC2_Controls[] = {
    {1000, "chkBereichAktiv", Kind::Check_Box, "Bereichsüberwachung aktiv", {26, 39, 217, 22}},
    {1001, "txtHH", Kind::Edit, "00", {159, 92, 24, 20}, {.style = Time_Field, .max_chars = 2, .look = Time_Digits}},
    {1002, "txtMM", Kind::Edit, "00", {189, 92, 24, 20}, {.style = Time_Field, .max_chars = 2, .look = Time_Digits}},
    {1003, "txtSS", Kind::Edit, "00", {219, 92, 24, 20}, {.style = Time_Field, .max_chars = 2, .look = Time_Digits}},
    {1004, "txtHH", Kind::Edit, "00", {159, 124, 24, 20}, {.style = Time_Field, .index = 1, .max_chars = 2, .look = Time_Digits}},
    {1005, "txtMM", Kind::Edit, "00", {189, 124, 24, 20}, {.style = Time_Field, .index = 1, .max_chars = 2, .look = Time_Digits}},
    {1006, "txtSS", Kind::Edit, "00", {219, 124, 24, 20}, {.style = Time_Field, .index = 1, .max_chars = 2, .look = Time_Digits}},
    {1007, "cbOCKanal", Kind::Combo, "", {132, 168, 233, 21}},
    {1008, "txtMinimum", Kind::Numeric, "", {132, 197, 64, 20}, {.format = OC2_Range_Format}},
    {1009, "txtMaximum", Kind::Numeric, "", {301, 201, 64, 20}, {.format = OC2_Range_Format}},
    {1010, "chkOnInnerhalb", Kind::Check_Box, "ON innerhalb", {26, 227, 152, 20}},
    {1011, "chkOnAusserhalb", Kind::Check_Box, "ON außerhalb", {215, 227, 152, 20}},
    {1012, "cbOCKanal", Kind::Combo, "", {132, 265, 233, 21}, {.index = 1}},
    {1013, "txtMinimum", Kind::Numeric, "", {132, 297, 64, 20}, {.index = 1, .format = OC2_Range_Format}},
    {1014, "txtMaximum", Kind::Numeric, "", {301, 297, 64, 20}, {.index = 1, .format = OC2_Range_Format}},
    {1015, "chkOnInnerhalb", Kind::Check_Box, "ON innerhalb", {26, 324, 152, 20}, {.index = 1}},
    {1016, "chkOnAusserhalb", Kind::Check_Box, "ON außerhalb", {215, 324, 152, 20}, {.index = 1}},
    {1017, "cbOCKanal", Kind::Combo, "", {132, 363, 233, 21}, {.index = 2}},
    {1018, "txtMinimum", Kind::Numeric, "", {132, 393, 64, 20}, {.index = 2, .format = OC2_Range_Format}},
    {1019, "txtMaximum", Kind::Numeric, "", {301, 397, 64, 20}, {.index = 2, .format = OC2_Range_Format}},
    {1020, "chkOnInnerhalb", Kind::Check_Box, "ON innerhalb", {26, 422, 152, 20}, {.index = 2}},
    {1021, "chkOnAusserhalb", Kind::Check_Box, "ON außerhalb", {215, 422, 152, 20}, {.index = 2}},
    {1022, "chkBereichAktiv", Kind::Check_Box, "Bereichsüberwachung aktiv", {546, 39, 213, 22}, {.index = 1}},
    {1023, "txtHH", Kind::Edit, "00", {679, 92, 24, 20}, {.style = Time_Field, .index = 2, .max_chars = 2, .look = Time_Digits}},
    {1024, "txtMM", Kind::Edit, "00", {709, 92, 24, 20}, {.style = Time_Field, .index = 2, .max_chars = 2, .look = Time_Digits}},
    {1025, "txtSS", Kind::Edit, "00", {739, 92, 24, 20}, {.style = Time_Field, .index = 2, .max_chars = 2, .look = Time_Digits}},
    {1026, "txtHH", Kind::Edit, "00", {679, 124, 24, 20}, {.style = Time_Field, .index = 3, .max_chars = 2, .look = Time_Digits}},
    {1027, "txtMM", Kind::Edit, "00", {709, 124, 24, 20}, {.style = Time_Field, .index = 3, .max_chars = 2, .look = Time_Digits}},
    {1028, "cbOCKanal", Kind::Combo, "", {652, 168, 233, 21}, {.index = 3}},
    {1029, "txtSS", Kind::Edit, "00", {739, 124, 24, 20}, {.style = Time_Field, .index = 3, .max_chars = 2, .look = Time_Digits}},
    {1030, "txtMinimum", Kind::Numeric, "", {652, 198, 64, 20}, {.index = 3, .format = OC2_Range_Format}},
    {1031, "txtMaximum", Kind::Numeric, "", {821, 202, 64, 20}, {.index = 3, .format = OC2_Range_Format}},
    {1032, "chkOnInnerhalb", Kind::Check_Box, "ON innerhalb", {546, 227, 152, 20}, {.index = 3}},
    {1033, "chkOnAusserhalb", Kind::Check_Box, "ON außerhalb", {735, 227, 152, 20}, {.index = 3}},
    {1034, "cbOCKanal", Kind::Combo, "", {652, 265, 233, 21}, {.index = 4}},
    {1035, "txtMinimum", Kind::Numeric, "", {652, 297, 64, 20}, {.index = 4, .format = OC2_Range_Format}},
    {1036, "txtMaximum", Kind::Numeric, "", {821, 298, 64, 20}, {.index = 4, .format = OC2_Range_Format}},
    {1037, "chkOnInnerhalb", Kind::Check_Box, "ON innerhalb", {546, 324, 152, 20}, {.index = 4}},
    {1038, "chkOnAusserhalb", Kind::Check_Box, "ON außerhalb", {735, 324, 152, 20}, {.index = 4}},
    {1039, "cbOCKanal", Kind::Combo, "", {652, 363, 233, 21}, {.index = 5}},
    {1040, "txtMinimum", Kind::Numeric, "", {652, 394, 64, 20}, {.index = 5, .format = OC2_Range_Format}},
    {1041, "txtMaximum", Kind::Numeric, "", {821, 397, 64, 20}, {.index = 5, .format = OC2_Range_Format}},
    {1042, "chkOnInnerhalb", Kind::Check_Box, "ON innerhalb", {546, 422, 152, 20}, {.index = 5}},
    {1043, "chkOnAusserhalb", Kind::Check_Box, "ON außerhalb", {735, 422, 152, 20}, {.index = 5}},
    {1044, "cmdErasePage", Kind::Button, "Alle Schaltausgang Einstellungen löschen", {785, 486, 136, 51}},
    {1045, "lblInfo", Kind::Label, "Bei der Betriebsart Schiff ist diese Maske deaktiviert!", {8, 500, 732, 32}, {.style = Style::Hidden | Style::Centre | Style::No_Key, .look = Mode_Banner}},
    {1046, "lblHH", Kind::Label, "HH", {159, 72, 24, 20}, {.style = Style::No_Key}},
    {1047, "Label6", Kind::Label, "Kanal:", {546, 265, 79, 20}, {.index = 4}},
    {1048, "Label6", Kind::Label, "Kanal:", {546, 363, 79, 20}, {.index = 5}},
    {1049, "Label8", Kind::Label, "Maximum:", {735, 203, 79, 20}, {.index = 3}},
    {1050, "lblHH", Kind::Label, "HH", {679, 72, 24, 20}, {.style = Style::No_Key, .index = 1}},
    {1051, "Label4", Kind::Label, "Einschaltverzögerung:", {546, 92, 125, 20}, {.index = 1}},
    {1052, "Label6", Kind::Label, "Kanal:", {546, 168, 79, 20}, {.index = 3}},
    {1053, "Label5", Kind::Label, "Ausschaltverzögerung", {546, 124, 124, 20}, {.index = 1}},
    {1054, "lblSS", Kind::Label, "SS", {739, 72, 24, 20}, {.style = Style::No_Key, .index = 1}},
    {1055, "lblMM", Kind::Label, "MM", {709, 72, 24, 20}, {.style = Style::No_Key, .index = 1}},
    {1056, "Label7", Kind::Label, "Minimum:", {546, 200, 79, 20}, {.index = 3}},
    {1057, "Label8", Kind::Label, "Maximum:", {735, 398, 79, 20}, {.index = 5}},
    {1058, "Label7", Kind::Label, "Minimum:", {546, 395, 79, 20}, {.index = 5}},
    {1059, "frOC23", Kind::Group_Box, "OC2Teil 3", {528, 12, 388, 460}},
    {1060, "Label8", Kind::Label, "Maximum:", {735, 300, 79, 20}, {.index = 4}},
    {1061, "Label7", Kind::Label, "Minimum:", {546, 297, 79, 20}, {.index = 4}},
    {1062, "Label8", Kind::Label, "Maximum:", {215, 300, 79, 20}, {.index = 1}},
    {1063, "Label6", Kind::Label, "Kanal:", {26, 265, 79, 20}, {.index = 1}},
    {1064, "Label7", Kind::Label, "Minimum:", {26, 297, 79, 20}, {.index = 1}},
    {1065, "frOC13", Kind::Group_Box, "OC1 Teil 3", {8, 12, 388, 460}},
    {1066, "Label8", Kind::Label, "Maximum:", {215, 398, 79, 20}, {.index = 2}},
    {1067, "Label6", Kind::Label, "Kanal:", {26, 363, 79, 20}, {.index = 2}},
    {1068, "Label7", Kind::Label, "Minimum:", {26, 395, 79, 20}, {.index = 2}},
    {1069, "Label8", Kind::Label, "Maximum:", {215, 203, 79, 20}},
    {1070, "Label4", Kind::Label, "Einschaltverzögerung:", {26, 92, 125, 20}},
    {1071, "Label5", Kind::Label, "Ausschaltverzögerung", {26, 124, 124, 20}},
    {1072, "Label7", Kind::Label, "Minimum:", {26, 200, 79, 20}},
    {1073, "Label6", Kind::Label, "Kanal:", {26, 168, 79, 20}},
    {1074, "lblMM", Kind::Label, "MM", {189, 72, 24, 20}, {.style = Style::No_Key}},
    {1075, "lblSS", Kind::Label, "SS", {219, 72, 24, 20}, {.style = Style::No_Key}},
};
// clang-format on

constexpr Binding_More Range{.mask = "#####0.00"};

// Each output's range switch, its switching delays (on, off) and its three ranges.
// clang-format off
constexpr Field_Binding OC2_Bindings[] = {
    {"chkBereichAktiv", 0, Binding_Kind::Check, RECORD_FIELD(OC_Settings, OC1.Bereich_Aktiv)},
    {"txtHH", 0, Binding_Kind::Number, RECORD_FIELD(OC_Settings, OC1.Einschaltverzoegerung.HH), OC_Time},
    {"txtMM", 0, Binding_Kind::Number, RECORD_FIELD(OC_Settings, OC1.Einschaltverzoegerung.MM), OC_Time},
    {"txtSS", 0, Binding_Kind::Number, RECORD_FIELD(OC_Settings, OC1.Einschaltverzoegerung.SS), OC_Time},
    {"txtHH", 1, Binding_Kind::Number, RECORD_FIELD(OC_Settings, OC1.Ausschaltverzoegerung.HH), OC_Time},
    {"txtMM", 1, Binding_Kind::Number, RECORD_FIELD(OC_Settings, OC1.Ausschaltverzoegerung.MM), OC_Time},
    {"txtSS", 1, Binding_Kind::Number, RECORD_FIELD(OC_Settings, OC1.Ausschaltverzoegerung.SS), OC_Time},
    {"cbOCKanal", 0, Binding_Kind::Combo_Index, RECORD_ELEMENT(OC_Settings, OC1.Bereich, 0, Bereich_Kanal)},
    {"chkOnAusserhalb", 0, Binding_Kind::Check, RECORD_ELEMENT(OC_Settings, OC1.Bereich, 0, Bereich_Ausserhalb)},
    {"txtMinimum", 0, Binding_Kind::Number, RECORD_ELEMENT(OC_Settings, OC1.Bereich, 0, Bereich_Min), Range},
    {"txtMaximum", 0, Binding_Kind::Number, RECORD_ELEMENT(OC_Settings, OC1.Bereich, 0, Bereich_Max), Range},
    {"cbOCKanal", 1, Binding_Kind::Combo_Index, RECORD_ELEMENT(OC_Settings, OC1.Bereich, 1, Bereich_Kanal)},
    {"chkOnAusserhalb", 1, Binding_Kind::Check, RECORD_ELEMENT(OC_Settings, OC1.Bereich, 1, Bereich_Ausserhalb)},
    {"txtMinimum", 1, Binding_Kind::Number, RECORD_ELEMENT(OC_Settings, OC1.Bereich, 1, Bereich_Min), Range},
    {"txtMaximum", 1, Binding_Kind::Number, RECORD_ELEMENT(OC_Settings, OC1.Bereich, 1, Bereich_Max), Range},
    {"cbOCKanal", 2, Binding_Kind::Combo_Index, RECORD_ELEMENT(OC_Settings, OC1.Bereich, 2, Bereich_Kanal)},
    {"chkOnAusserhalb", 2, Binding_Kind::Check, RECORD_ELEMENT(OC_Settings, OC1.Bereich, 2, Bereich_Ausserhalb)},
    {"txtMinimum", 2, Binding_Kind::Number, RECORD_ELEMENT(OC_Settings, OC1.Bereich, 2, Bereich_Min), Range},
    {"txtMaximum", 2, Binding_Kind::Number, RECORD_ELEMENT(OC_Settings, OC1.Bereich, 2, Bereich_Max), Range},
    {"chkBereichAktiv", 1, Binding_Kind::Check, RECORD_FIELD(OC_Settings, OC2.Bereich_Aktiv)},
    {"txtHH", 2, Binding_Kind::Number, RECORD_FIELD(OC_Settings, OC2.Einschaltverzoegerung.HH), OC_Time},
    {"txtMM", 2, Binding_Kind::Number, RECORD_FIELD(OC_Settings, OC2.Einschaltverzoegerung.MM), OC_Time},
    {"txtSS", 2, Binding_Kind::Number, RECORD_FIELD(OC_Settings, OC2.Einschaltverzoegerung.SS), OC_Time},
    {"txtHH", 3, Binding_Kind::Number, RECORD_FIELD(OC_Settings, OC2.Ausschaltverzoegerung.HH), OC_Time},
    {"txtMM", 3, Binding_Kind::Number, RECORD_FIELD(OC_Settings, OC2.Ausschaltverzoegerung.MM), OC_Time},
    {"txtSS", 3, Binding_Kind::Number, RECORD_FIELD(OC_Settings, OC2.Ausschaltverzoegerung.SS), OC_Time},
    {"cbOCKanal", 3, Binding_Kind::Combo_Index, RECORD_ELEMENT(OC_Settings, OC2.Bereich, 0, Bereich_Kanal)},
    {"chkOnAusserhalb", 3, Binding_Kind::Check, RECORD_ELEMENT(OC_Settings, OC2.Bereich, 0, Bereich_Ausserhalb)},
    {"txtMinimum", 3, Binding_Kind::Number, RECORD_ELEMENT(OC_Settings, OC2.Bereich, 0, Bereich_Min), Range},
    {"txtMaximum", 3, Binding_Kind::Number, RECORD_ELEMENT(OC_Settings, OC2.Bereich, 0, Bereich_Max), Range},
    {"cbOCKanal", 4, Binding_Kind::Combo_Index, RECORD_ELEMENT(OC_Settings, OC2.Bereich, 1, Bereich_Kanal)},
    {"chkOnAusserhalb", 4, Binding_Kind::Check, RECORD_ELEMENT(OC_Settings, OC2.Bereich, 1, Bereich_Ausserhalb)},
    {"txtMinimum", 4, Binding_Kind::Number, RECORD_ELEMENT(OC_Settings, OC2.Bereich, 1, Bereich_Min), Range},
    {"txtMaximum", 4, Binding_Kind::Number, RECORD_ELEMENT(OC_Settings, OC2.Bereich, 1, Bereich_Max), Range},
    {"cbOCKanal", 5, Binding_Kind::Combo_Index, RECORD_ELEMENT(OC_Settings, OC2.Bereich, 2, Bereich_Kanal)},
    {"chkOnAusserhalb", 5, Binding_Kind::Check, RECORD_ELEMENT(OC_Settings, OC2.Bereich, 2, Bereich_Ausserhalb)},
    {"txtMinimum", 5, Binding_Kind::Number, RECORD_ELEMENT(OC_Settings, OC2.Bereich, 2, Bereich_Min), Range},
    {"txtMaximum", 5, Binding_Kind::Number, RECORD_ELEMENT(OC_Settings, OC2.Bereich, 2, Bereich_Max), Range},
};
// clang-format on

} // namespace

// One entry per name serves a whole control array: the six boxes called chkOnInnerhalb share a
// handler and are told apart by the row it receives. The names must match the control table.
// Controls without an entry, such as the edits and channel lists, trigger nothing here and are
// simply collected by Read_TMOC2.
const Route<TMOC2> TMOC2::Routes[] = {
    {"chkOnInnerhalb", Event::Clicked, &TMOC2::TMOC2_CHKONINNERHALB_BN_CLICKED},
    {"chkOnAusserhalb", Event::Clicked, &TMOC2::TMOC2_CHKONAUSSERHALB_BN_CLICKED},
    {"cmdErasePage", Event::Clicked, &TMOC2::TMOC2_CMDERASEPAGE_BN_CLICKED},
};

// Leaves the page built but without station data: the channel lists still need Fill_TMOC2_Kanal
// and the fields Show_TMOC2.
TMOC2::TMOC2(QWidget* host) : Page(host, TMOC2_Page_Def) {
    // If a second page is constructed while one exists, the free functions work on the newer one
    // from here on.
    TMOC2_Handle = this;
    // Has to come before the next two calls, which look up controls that exist only once the table
    // has been built.
    Build(this, TMOC2_Controls, Routes);
    Set_Language_TMOC2();
    Control("chkBereichAktiv")->setFocus();
}

TMOC2::~TMOC2() {
    // Clears the handle only if it still names this page. When a newer page has already taken it
    // over, destroying the old one must not cut off the new one.
    if (TMOC2_Handle == this)
        TMOC2_Handle = nullptr;
}

// Both numeric arguments are ignored. The constructor registers the page in TMOC2_Handle, so the
// other free functions can use it as soon as this returns.
QWidget* TMOC2_Show(QWidget* parent, qint32 /*modal*/, qint32 /*user_value*/) {
    return new TMOC2(parent);
}

// The info line shares its text with page 1.
void TMOC2::Set_Language_TMOC2() {
    // The control table already carries the German info text, so there is nothing to replace.
    if (Is_German())
        return;
    // The caption is looked up under TMOC1, not TMOC2, so a changed translation there shows on
    // both pages.
    Control<QLabel>(QStringLiteral("lblInfo"))
        ->setText(Read_Caption(QStringLiteral("TMOC1"), QStringLiteral("lblInfo")));
}

// Keeps the pair exclusive from the inside box. Unticking counts as a choice too: if the user
// clears "ON innerhalb" in row 4, inside is false and "ON außerhalb" of row 4 becomes ticked, so a
// row never ends up with neither. Row 4 is 3 * 1 + 1, the second range of OC2.
void TMOC2::TMOC2_CHKONINNERHALB_BN_CLICKED(int row) {
    const bool inside =
        Control<QAbstractButton>(QStringLiteral("chkOnInnerhalb"), row)->isChecked();
    // This is the box that the bindings store, so without this line a click on "ON innerhalb"
    // would change the screen but not the block. Qt's setChecked emits no clicked signal, so the
    // partner handler does not answer back.
    Control<QAbstractButton>(QStringLiteral("chkOnAusserhalb"), row)->setChecked(!inside);
}

// The mirror of the handler above. The clicked box is itself bound to Bereich_Ausserhalb, so the
// stored value is already right and only the partner's display has to follow.
void TMOC2::TMOC2_CHKONAUSSERHALB_BN_CLICKED(int row) {
    const bool outside =
        Control<QAbstractButton>(QStringLiteral("chkOnAusserhalb"), row)->isChecked();
    // "ON innerhalb" has no row in OC2_Bindings; its tick exists on the screen alone.
    Control<QAbstractButton>(QStringLiteral("chkOnInnerhalb"), row)->setChecked(!outside);
}

void TMOC2::TMOC2_CMDERASEPAGE_BN_CLICKED() {
    // The signal goes out only when the reset was really made, so a declined question leaves
    // listeners undisturbed. The fields are not redrawn in this handler; a block reaches them
    // through Show_TMOC2.
    if (Erase_OC_Settings(this))
        emit OC_Settings_Erased();
}

// Puts "---" at index 0 of each list, so the channels count from 1: with two channels, the second
// one is index 2. That index is what Bereich_Kanal holds, so leaving out or moving the first item
// would shift each stored choice by one channel.
void Fill_TMOC2_Kanal(const QStringList& channels) {
    // Six lists, three per output: indices 0 to 2 belong to OC1 and 3 to 5 to OC2.
    if (TMOC2_Handle)
        for (int i = 0; i < 6; ++i)
            Refill_OC_Kanal(TMOC2_Handle->Control<QComboBox>(QStringLiteral("cbOCKanal"), i),
                            QStringLiteral("---"), channels);
}

// Copies the block into the controls and then completes each tick pair. The channel lists should
// be filled beforehand, because a combo box cannot stand on an index for which it has no item.
void Show_TMOC2(const OC_Settings& block) {
    if (!TMOC2_Handle)
        return;
    // Must run before the loop, which takes the "ON außerhalb" ticks from the controls this call
    // has just set.
    Show_Fields(*TMOC2_Handle, OC2_Bindings, block);
    // Walks the six rows by control index. Reading the tick back from the control spares the loop
    // from working out which output and which Bereich element a row belongs to; the binding table
    // alone holds that mapping.
    for (int i = 0; i < 6; ++i) {
        const bool outside =
            TMOC2_Handle->Control<QAbstractButton>(QStringLiteral("chkOnAusserhalb"), i)
                ->isChecked();
        // A range stored with Bereich_Ausserhalb false, say the third of OC1, leaves the outside
        // box of row 2 clear and so gets its inside box ticked here. The click handlers play no
        // part in this, as setting a tick from code is not a click.
        TMOC2_Handle->Control<QAbstractButton>(QStringLiteral("chkOnInnerhalb"), i)
            ->setChecked(!outside);
    }
}

// Collects only the fields named in OC2_Bindings, so this page and page 1 can each fill their own
// part of the same block. With no page built, the block stays as the caller passed it.
void Read_TMOC2(OC_Settings& block) {
    if (TMOC2_Handle)
        Read_Fields(*TMOC2_Handle, OC2_Bindings, block);
}

// The locking rule lives in Enable_OC_Page, declared with page 1, so that both switching-output
// pages follow the same one.
void Enable_TMOC2(bool on) {
    Enable_OC_Page(TMOC2_Handle, on);
}

// Kept apart from Enable_TMOC2 because the info depends on the station's mode alone, while the
// page may also be off for another reason.
void Show_TMOC2_Info(bool ship) {
    Show_OC_Info(TMOC2_Handle, ship);
}
