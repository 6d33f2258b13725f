/*
 * Builds the wind-data page from one constant table and publishes its changing widgets through
 * global handle arrays. The constructor creates the controls first, then finds them by name and
 * slot index and stores them; Wind_Value_Fields later reads the same arrays back, one slot at a
 * time. Both go through Value_Arrays, so a row number means the same quantity in each. The arrays
 * describe the page constructed last, and QPointer turns an entry null once its widget is
 * destroyed, so a reader has to test each entry before using it.
 */
#include "live/pages/tmwinddaten.h"

// Indexed by sensor pair, unlike the arrays below, which are indexed by slot. Slots 0 and 1 lie
// inside frame 0, slots 2 and 3 inside frame 1, so slot / 2 gives the frame.
std::array<QPointer<QWidget>, 2> Wind_Frame_Handles;
Wind_Handles Wind_Header_Handles;
Wind_Handles Wind_Avr2_Handles;
Wind_Handles Wind_Min2_Handles;
Wind_Handles Wind_Max2_Handles;
Wind_Handles Wind_Avr10_Handles;
Wind_Handles Wind_Min10_Handles;
Wind_Handles Wind_Max10_Handles;

namespace {

// The page is 571 wide and 435 high; the right-hand group box ends at 291 + 265 = 556 and both end
// at 12 + 406 = 418, so a control added beyond them has little room left.
constexpr Form_Def TMWINDDATEN_Page_Def{.form = "TMWINDDATEN",
                                        .caption = "Winddaten",
                                        .place = {0, 0, 571, 435},
                                        .help_context = 4000,
                                        .section = "TMWindDaten",
                                        .icon = "IMAGE_KONSTRUKTION"};

// Value rows per slot. Wind_Value_Fields returns an array with a literal 6, so the two numbers
// have to change together.
constexpr int Rows = 6;

// Position is the row number and has to match Value_Arrays entry by entry; swapping two names here
// alone would put, say, minima into the fields for maxima without any error. The same name occurs
// four times in the control table, told apart by .index: entries without one belong to slot 0, and
// 1 to 3 are the other slots. The LBLINFO entries are fixed captions and get no handle.
constexpr std::array<const char*, Rows> Value_Names = {"lblAvr2",  "lblMin2",  "lblMax2",
                                                       "lblAvr10", "lblMin10", "lblMax10"};

// clang-format off
constexpr Control_Def TMWINDDATEN_Controls[] = {
    {1000, "lblMax10", Kind::Label, "", {427, 190, 112, 20}, {.style = Style::Right | Style::Sunken, .index = 2}},
    {1001, "lblMin10", Kind::Label, "", {427, 166, 112, 20}, {.style = Style::Right | Style::Sunken, .index = 2}},
    {1002, "lblAvr10", Kind::Label, "", {427, 142, 112, 20}, {.style = Style::Right | Style::Sunken, .index = 2}},
    {1003, "lblHeader", Kind::Label, "", {301, 225, 235, 21}, {.index = 3}},
    {1004, "LBLINFOMAX2", Kind::Label, "2 Minuten Maximum:", {301, 303, 120, 20}, {.index = 3}},
    {1005, "LBLINFOMIN2", Kind::Label, "2 Minuten Minimum:", {301, 279, 120, 20}, {.index = 3}},
    {1006, "LBLINFOAVR2", Kind::Label, "2 Minuten Mittelwert:", {301, 255, 120, 20}, {.index = 3}},
    {1007, "LBLINFOMIN10", Kind::Label, "10 Minuten Minimum:", {301, 167, 120, 20}, {.index = 2}},
    {1008, "LBLINFOAVR10", Kind::Label, "10 Minuten Mittelwert:", {301, 143, 120, 20}, {.index = 2}},
    {1009, "LBLINFOMAX2", Kind::Label, "2 Minuten Maximum:", {301, 115, 120, 20}, {.index = 2}},
    {1010, "LBLINFOMAX10", Kind::Label, "10 Minuten Maximum:", {301, 191, 120, 20}, {.index = 2}},
    {1011, "lblMax2", Kind::Label, "", {427, 114, 112, 20}, {.style = Style::Right | Style::Sunken, .index = 2}},
    {1012, "lblMin2", Kind::Label, "", {427, 91, 112, 20}, {.style = Style::Right | Style::Sunken, .index = 2}},
    {1013, "lblAvr2", Kind::Label, "", {427, 68, 112, 20}, {.style = Style::Right | Style::Sunken, .index = 2}},
    {1014, "LBLINFOAVR10", Kind::Label, "10 Minuten Mittelwert:", {301, 329, 120, 20}, {.index = 3}},
    {1015, "frGruppe2", Kind::Group_Box, "Windsensor-Paar 2", {291, 12, 265, 406}},
    {1016, "lblMax10", Kind::Label, "", {427, 377, 112, 20}, {.style = Style::Right | Style::Sunken, .index = 3}},
    {1017, "lblAvr2", Kind::Label, "", {427, 256, 112, 20}, {.style = Style::Right | Style::Sunken, .index = 3}},
    {1018, "LBLINFOMAX10", Kind::Label, "10 Minuten Maximum:", {301, 377, 120, 20}, {.index = 3}},
    {1019, "LBLINFOMIN10", Kind::Label, "10 Minuten Minimum:", {301, 353, 120, 20}, {.index = 3}},
    {1020, "lblMin2", Kind::Label, "", {427, 279, 112, 20}, {.style = Style::Right | Style::Sunken, .index = 3}},
    {1021, "lblMin10", Kind::Label, "", {427, 353, 112, 20}, {.style = Style::Right | Style::Sunken, .index = 3}},
    {1022, "lblAvr10", Kind::Label, "", {427, 329, 112, 20}, {.style = Style::Right | Style::Sunken, .index = 3}},
    {1023, "lblMax2", Kind::Label, "", {427, 302, 112, 20}, {.style = Style::Right | Style::Sunken, .index = 3}},
    {1024, "LBLINFOMIN2", Kind::Label, "2 Minuten Minimum:", {301, 91, 120, 20}, {.index = 2}},
    {1025, "lblHeader", Kind::Label, "", {301, 37, 235, 21}, {.index = 2}},
    {1026, "LBLINFOAVR2", Kind::Label, "2 Minuten Mittelwert:", {301, 67, 120, 20}, {.index = 2}},
    {1027, "LBLINFOAVR10", Kind::Label, "10 Minuten Mittelwert:", {29, 329, 120, 20}, {.index = 1}},
    {1028, "LBLINFOMIN10", Kind::Label, "10 Minuten Minimum:", {29, 353, 120, 20}, {.index = 1}},
    {1029, "LBLINFOMAX10", Kind::Label, "10 Minuten Maximum:", {29, 377, 120, 20}, {.index = 1}},
    {1030, "LBLINFOAVR2", Kind::Label, "2 Minuten Mittelwert:", {29, 255, 120, 20}, {.index = 1}},
    {1031, "LBLINFOMIN2", Kind::Label, "2 Minuten Minimum:", {29, 279, 120, 20}, {.index = 1}},
    {1032, "LBLINFOMAX2", Kind::Label, "2 Minuten Maximum:", {29, 303, 120, 20}, {.index = 1}},
    {1033, "lblAvr2", Kind::Label, "", {155, 256, 112, 20}, {.style = Style::Right | Style::Sunken, .index = 1}},
    {1034, "lblMin10", Kind::Label, "", {155, 353, 112, 20}, {.style = Style::Right | Style::Sunken, .index = 1}},
    {1035, "lblMax10", Kind::Label, "", {155, 377, 112, 20}, {.style = Style::Right | Style::Sunken, .index = 1}},
    {1036, "frGruppe1", Kind::Group_Box, "Windsensor-Paar 1", {12, 12, 265, 406}},
    {1037, "lblMin2", Kind::Label, "", {155, 279, 112, 20}, {.style = Style::Right | Style::Sunken, .index = 1}},
    {1038, "lblMax2", Kind::Label, "", {155, 302, 112, 20}, {.style = Style::Right | Style::Sunken, .index = 1}},
    {1039, "lblAvr10", Kind::Label, "", {155, 329, 112, 20}, {.style = Style::Right | Style::Sunken, .index = 1}},
    {1040, "lblHeader", Kind::Label, "", {29, 225, 235, 21}, {.index = 1}},
    {1041, "lblMax2", Kind::Label, "", {155, 114, 112, 20}, {.style = Style::Right | Style::Sunken}},
    {1042, "lblMin2", Kind::Label, "", {155, 91, 112, 20}, {.style = Style::Right | Style::Sunken}},
    {1043, "lblAvr10", Kind::Label, "", {155, 142, 112, 20}, {.style = Style::Right | Style::Sunken}},
    {1044, "lblMax10", Kind::Label, "", {155, 190, 112, 20}, {.style = Style::Right | Style::Sunken}},
    {1045, "lblMin10", Kind::Label, "", {155, 166, 112, 20}, {.style = Style::Right | Style::Sunken}},
    {1046, "LBLINFOMIN10", Kind::Label, "10 Minuten Minimum:", {29, 167, 120, 20}},
    {1047, "LBLINFOAVR10", Kind::Label, "10 Minuten Mittelwert:", {29, 143, 120, 20}},
    {1048, "lblAvr2", Kind::Label, "", {155, 68, 112, 20}, {.style = Style::Right | Style::Sunken}},
    {1049, "LBLINFOMAX10", Kind::Label, "10 Minuten Maximum:", {29, 191, 120, 20}},
    {1050, "LBLINFOMIN2", Kind::Label, "2 Minuten Minimum:", {29, 91, 120, 20}},
    {1051, "LBLINFOMAX2", Kind::Label, "2 Minuten Maximum:", {29, 115, 120, 20}},
    {1052, "LBLINFOAVR2", Kind::Label, "2 Minuten Mittelwert:", {31, 68, 120, 20}},
    {1053, "lblHeader", Kind::Label, "", {29, 37, 235, 21}},
};
// clang-format on

std::array<Wind_Handles*, Rows> Value_Arrays() {
    // Pointers to the globals rather than copies, so the constructor can write through them and
    // Wind_Value_Fields sees the current widgets. The order is that of Value_Names.
    return {&Wind_Avr2_Handles,  &Wind_Min2_Handles,  &Wind_Max2_Handles,
            &Wind_Avr10_Handles, &Wind_Min10_Handles, &Wind_Max10_Handles};
}

} // namespace

// Turns the arrays, which are stored by quantity, into one slot's column: slot 2 yields
// Wind_Avr2_Handles[2] first and Wind_Max10_Handles[2] last. The slot is not checked and must be 0
// to 3. Before a page has been built, all six entries are null.
std::array<QPointer<QWidget>, 6> Wind_Value_Fields(int slot) {
    std::array<QPointer<QWidget>, Rows> fields;
    const auto arrays = Value_Arrays();
    for (int row = 0; row < Rows; ++row)
        fields[row] = (*arrays[row])[slot];
    return fields;
}

// Fills every handle array in one pass, so after construction no entry still refers to an earlier
// page.
TMWINDDATEN::TMWINDDATEN(QWidget* host) : Page(host, TMWINDDATEN_Page_Def) {
    // Has to come before the lookups below, which search for the controls created here.
    Build<TMWINDDATEN>(this, TMWINDDATEN_Controls);
    // The frame names are unique in the table, so no index is needed; the order makes pair 1 entry
    // 0.
    Wind_Frame_Handles = {Control("frGruppe1"), Control("frGruppe2")};
    const auto arrays = Value_Arrays();
    for (int slot = 0; slot < Wind_Slot_Count; ++slot) {
        // The slot number doubles as the control index, so the .index values in the table decide
        // which block of the page a channel appears in.
        Wind_Header_Handles[slot] = Control("lblHeader", slot);
        // For slot 3 and row 4 this looks up "lblMin10" with index 3, the control at 427, 353 in
        // the lower right block, and stores it in Wind_Min10_Handles[3].
        for (int row = 0; row < Rows; ++row)
            (*arrays[row])[slot] = Control(QString::fromLatin1(Value_Names[row]), slot);
    }
}

// Each call builds another page and points the handles at it, so a page still open from an earlier
// call is no longer reached through them. The last two parameters have no effect.
TMWINDDATEN* TMWINDDATEN_Show(QWidget* host, qint32 /*modal*/, qint32 /*user_value*/) {
    return new TMWINDDATEN(host);
}
