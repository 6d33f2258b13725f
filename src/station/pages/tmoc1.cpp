/*
 * Builds the settings page for the two switching outputs OC1 and OC2 and moves their switches,
 * times and error watch between the controls and an OC_Settings block. Both directions use one
 * table, OC1_Bindings, which ties a control name and index to a record field. While the user
 * types, the key handlers hold the time fields to digits and a limit. Showing, reading and filling
 * go through TMOC1_Handle and do nothing while it is null; the erase works on Current_Station
 * instead. The channel lists need filling before a block is shown, since a channel is bound by its
 * position.
 */
#include "station/pages/tmoc1.h"

#include "forms/combo_items.h"
#include "forms/control_text.h"
#include "forms/field_binding.h"
#include "forms/window_action.h"
#include "platform/language_texts.h"
#include "platform/leading_number.h"
#include "records/station_record.h"
#include "station/pages/page_looks.h"
#include "station/station_messages.h"

#include <QAbstractButton>
#include <QComboBox>

// Set by the constructor and cleared by the destructor. It is null before the page is made and
// after it is gone, so the free functions below test it or pass it to a helper that does.
TMOC1* TMOC1_Handle = nullptr;

namespace {

// The size has to hold the control table below: cmdErasePage reaches furthest down and right, to
// 485 + 51 = 536 of 544 and 785 + 136 = 921 of 934. A control placed beyond that needs a larger
// page.
constexpr Form_Def TMOC1_Page_Def{.form = "TMOC1",
                                  .place = {0, 0, 934, 544},
                                  .help_context = 1104,
                                  .background = System_Button_Face};

// clang-format off
constexpr Control_Def TMOC1_Controls[] = {
    {1000, "cmdErasePage", Kind::Button, "Alle Schaltausgang Einstellungen löschen", {785, 485, 136, 51}},
    {1001, "lblInfo", Kind::Label, "Bei der Betriebsart Schiff ist diese Maske deaktiviert!", {8, 500, 732, 32}, {.style = Style::Hidden | Style::Centre, .look = Mode_Banner}},
    {1002, "lblSS", Kind::Label, "SS", {717, 206, 24, 20}, {.style = Style::No_Key, .index = 3}},
    {1003, "lblHH", Kind::Label, "HH", {657, 206, 24, 20}, {.style = Style::No_Key, .index = 3}},
    {1004, "Label1", Kind::Label, "Start Zeit:", {571, 93, 79, 20}, {.index = 1}},
    {1005, "lblMM", Kind::Label, "MM", {687, 206, 24, 20}, {.style = Style::No_Key, .index = 3}},
    {1006, "lblMM", Kind::Label, "MM", {687, 73, 24, 20}, {.style = Style::No_Key, .index = 2}},
    {1007, "Label2", Kind::Label, "Ende Zeit:", {571, 125, 79, 20}, {.index = 1}},
    {1008, "lblSS", Kind::Label, "SS", {717, 73, 24, 20}, {.style = Style::No_Key, .index = 2}},
    {1009, "lblHH", Kind::Label, "HH", {657, 73, 24, 20}, {.style = Style::No_Key, .index = 2}},
    {1010, "Label6", Kind::Label, "Kanal:", {571, 408, 79, 20}, {.index = 1}},
    {1011, "Label5", Kind::Label, "Nachlauf:", {571, 290, 79, 20}, {.index = 1}},
    {1012, "lblSec", Kind::Label, "sec.", {697, 440, 79, 20}, {.style = Style::No_Key, .index = 1}},
    {1013, "frOC21", Kind::Group_Box, "OC2 Teil 1", {530, 15, 364, 320}},
    {1014, "Label7", Kind::Label, "Verzögerung:", {571, 440, 79, 20}, {.index = 1}},
    {1015, "Label3", Kind::Label, "Zykluszeit:", {571, 226, 79, 20}, {.index = 1}},
    {1016, "Label4", Kind::Label, "Vorlauf:", {571, 258, 79, 20}, {.index = 1}},
    {1017, "frOC22", Kind::Group_Box, "OC2  Teil 2", {530, 348, 364, 132}},
    {1018, "chkProzess", Kind::Check_Box, "Prozessteuerung aktiv", {44, 40, 167, 22}},
    {1019, "txtHH", Kind::Edit, "00", {143, 89, 24, 20}, {.style = Time_Field, .max_chars = 2, .look = Time_Digits}},
    {1020, "txtMM", Kind::Edit, "00", {173, 89, 24, 20}, {.style = Time_Field, .max_chars = 2, .look = Time_Digits}},
    {1021, "txtSS", Kind::Edit, "00", {203, 89, 24, 20}, {.style = Time_Field, .max_chars = 2, .look = Time_Digits}},
    {1022, "txtHH", Kind::Edit, "00", {143, 121, 24, 20}, {.style = Time_Field, .index = 1, .max_chars = 2, .look = Time_Digits}},
    {1023, "txtMM", Kind::Edit, "00", {173, 121, 24, 20}, {.style = Time_Field, .index = 1, .max_chars = 2, .look = Time_Digits}},
    {1024, "txtSS", Kind::Edit, "00", {203, 121, 24, 20}, {.style = Time_Field, .index = 1, .max_chars = 2, .look = Time_Digits}},
    {1025, "chkZyklus", Kind::Check_Box, "Zyklussteuerung aktiv", {54, 172, 167, 22}},
    {1026, "txtHH", Kind::Edit, "00", {143, 222, 24, 20}, {.style = Time_Field, .index = 2, .max_chars = 2, .look = Time_Digits}},
    {1027, "txtMM", Kind::Edit, "00", {173, 222, 24, 20}, {.style = Time_Field, .index = 2, .max_chars = 2, .look = Time_Digits}},
    {1028, "txtSS", Kind::Edit, "00", {203, 222, 24, 20}, {.style = Time_Field, .index = 2, .max_chars = 2, .look = Time_Digits}},
    {1029, "txtHH", Kind::Edit, "00", {143, 254, 24, 20}, {.style = Time_Field, .index = 3, .max_chars = 2, .look = Time_Digits}},
    {1030, "txtMM", Kind::Edit, "00", {173, 254, 24, 20}, {.style = Time_Field, .index = 3, .max_chars = 2, .look = Time_Digits}},
    {1031, "txtSS", Kind::Edit, "00", {203, 254, 24, 20}, {.style = Time_Field, .index = 3, .max_chars = 2, .look = Time_Digits}},
    {1032, "txtHH", Kind::Edit, "00", {143, 286, 24, 20}, {.style = Time_Field, .index = 4, .max_chars = 2, .look = Time_Digits}},
    {1033, "txtMM", Kind::Edit, "00", {173, 286, 24, 20}, {.style = Time_Field, .index = 4, .max_chars = 2, .look = Time_Digits}},
    {1034, "txtSS", Kind::Edit, "00", {203, 286, 24, 20}, {.style = Time_Field, .index = 4, .max_chars = 2, .look = Time_Digits}},
    {1035, "chkError", Kind::Check_Box, "Fehlerüberwachung  aktiv", {44, 372, 240, 22}},
    {1036, "cbOCKanal", Kind::Combo, "", {143, 404, 216, 21}},
    {1037, "txtVerzoegerung", Kind::Edit, "00", {143, 436, 28, 20}, {.style = Time_Field, .max_chars = 2}},
    {1038, "chkProzess", Kind::Check_Box, "Prozessteuerung aktiv", {558, 40, 167, 22}, {.index = 1}},
    {1039, "txtHH", Kind::Edit, "00", {657, 93, 24, 20}, {.style = Time_Field, .index = 5, .max_chars = 2, .look = Time_Digits}},
    {1040, "txtMM", Kind::Edit, "00", {687, 93, 24, 20}, {.style = Time_Field, .index = 5, .max_chars = 2, .look = Time_Digits}},
    {1041, "txtSS", Kind::Edit, "00", {717, 93, 24, 20}, {.style = Time_Field, .index = 5, .max_chars = 2, .look = Time_Digits}},
    {1042, "txtHH", Kind::Edit, "00", {657, 125, 24, 20}, {.style = Time_Field, .index = 6, .max_chars = 2, .look = Time_Digits}},
    {1043, "txtMM", Kind::Edit, "00", {687, 125, 24, 20}, {.style = Time_Field, .index = 6, .max_chars = 2, .look = Time_Digits}},
    {1044, "txtSS", Kind::Edit, "00", {717, 125, 24, 20}, {.style = Time_Field, .index = 6, .max_chars = 2, .look = Time_Digits}},
    {1045, "chkZyklus", Kind::Check_Box, "Zyklussteuerung aktiv", {568, 176, 167, 22}, {.index = 1}},
    {1046, "txtHH", Kind::Edit, "00", {657, 226, 24, 20}, {.style = Time_Field, .index = 7, .max_chars = 2, .look = Time_Digits}},
    {1047, "txtMM", Kind::Edit, "00", {687, 226, 24, 20}, {.style = Time_Field, .index = 7, .max_chars = 2, .look = Time_Digits}},
    {1048, "txtSS", Kind::Edit, "00", {717, 226, 24, 20}, {.style = Time_Field, .index = 7, .max_chars = 2, .look = Time_Digits}},
    {1049, "txtHH", Kind::Edit, "00", {657, 258, 24, 20}, {.style = Time_Field, .index = 8, .max_chars = 2, .look = Time_Digits}},
    {1050, "txtMM", Kind::Edit, "00", {687, 258, 24, 20}, {.style = Time_Field, .index = 8, .max_chars = 2, .look = Time_Digits}},
    {1051, "txtSS", Kind::Edit, "00", {717, 258, 24, 20}, {.style = Time_Field, .index = 8, .max_chars = 2, .look = Time_Digits}},
    {1052, "txtHH", Kind::Edit, "00", {657, 290, 24, 20}, {.style = Time_Field, .index = 9, .max_chars = 2, .look = Time_Digits}},
    {1053, "txtMM", Kind::Edit, "00", {687, 290, 24, 20}, {.style = Time_Field, .index = 9, .max_chars = 2, .look = Time_Digits}},
    {1054, "txtSS", Kind::Edit, "00", {717, 290, 24, 20}, {.style = Time_Field, .index = 9, .max_chars = 2, .look = Time_Digits}},
    {1055, "chkError", Kind::Check_Box, "Fehlerüberwachung  aktiv", {558, 376, 240, 22}, {.index = 1}},
    {1056, "cbOCKanal", Kind::Combo, "", {657, 408, 216, 21}, {.index = 1}},
    {1057, "txtVerzoegerung", Kind::Edit, "00", {657, 440, 28, 20}, {.style = Time_Field, .index = 1, .max_chars = 2}},
    {1058, "lblSS", Kind::Label, "SS", {203, 202, 24, 20}, {.style = Style::No_Key, .index = 1}},
    {1059, "lblMM", Kind::Label, "MM", {173, 202, 24, 20}, {.style = Style::No_Key, .index = 1}},
    {1060, "Label5", Kind::Label, "Nachlauf:", {57, 286, 79, 20}},
    {1061, "Label3", Kind::Label, "Zykluszeit:", {57, 222, 79, 20}},
    {1062, "Label4", Kind::Label, "Vorlauf:", {57, 254, 79, 20}},
    {1063, "Label2", Kind::Label, "Ende Zeit:", {57, 121, 79, 20}},
    {1064, "lblHH", Kind::Label, "HH", {143, 202, 24, 20}, {.style = Style::No_Key, .index = 1}},
    {1065, "Label1", Kind::Label, "Start Zeit:", {57, 89, 79, 20}},
    {1066, "lblSS", Kind::Label, "SS", {203, 69, 24, 20}, {.style = Style::No_Key}},
    {1067, "lblMM", Kind::Label, "MM", {173, 69, 24, 20}, {.style = Style::No_Key}},
    {1068, "lblHH", Kind::Label, "HH", {143, 69, 24, 20}, {.style = Style::No_Key}},
    {1069, "Label6", Kind::Label, "Kanal:", {57, 404, 79, 20}},
    {1070, "Label7", Kind::Label, "Verzögerung:", {57, 436, 79, 20}},
    {1071, "frOC11", Kind::Group_Box, "OC1 Teil 1", {16, 11, 364, 320}},
    {1072, "lblSec", Kind::Label, "sec.", {183, 436, 79, 20}, {.style = Style::No_Key}},
    {1073, "frOC12", Kind::Group_Box, "OC1  Teil 2", {16, 344, 364, 132}},
};
// clang-format on

constexpr Message_Def TMOC1_Messages[] = {
    {49, "Wollen Sie wirklich alle Schaltausgang Einstellungen löschen?", Msg_Buttons::Yes_No,
     Msg_Icon::Question, Msg_Kind::Plain, Msg_Result::No},
};
// The erase questions of all pages share the station window's key.

// Each output's switches, its error watch and its times: start, end, cycle, lead and lag.
// clang-format off
constexpr Field_Binding OC1_Bindings[] = {
    {"chkProzess", 0, Binding_Kind::Check, RECORD_FIELD(OC_Settings, OC1.Prozess_Aktiv)},
    {"chkZyklus", 0, Binding_Kind::Check, RECORD_FIELD(OC_Settings, OC1.Zyklus_Aktiv)},
    {"chkError", 0, Binding_Kind::Check, RECORD_FIELD(OC_Settings, OC1.Fehler_Aktiv)},
    {"cbOCKanal", 0, Binding_Kind::Combo_Index, RECORD_FIELD(OC_Settings, OC1.Fehler_Kanal)},
    {"txtVerzoegerung", 0, Binding_Kind::Number, RECORD_FIELD(OC_Settings, OC1.Fehler_Verzoegerung), OC_Time},
    {"txtHH", 0, Binding_Kind::Number, RECORD_FIELD(OC_Settings, OC1.Start_Zeit.HH), OC_Time},
    {"txtMM", 0, Binding_Kind::Number, RECORD_FIELD(OC_Settings, OC1.Start_Zeit.MM), OC_Time},
    {"txtSS", 0, Binding_Kind::Number, RECORD_FIELD(OC_Settings, OC1.Start_Zeit.SS), OC_Time},
    {"txtHH", 1, Binding_Kind::Number, RECORD_FIELD(OC_Settings, OC1.Ende_Zeit.HH), OC_Time},
    {"txtMM", 1, Binding_Kind::Number, RECORD_FIELD(OC_Settings, OC1.Ende_Zeit.MM), OC_Time},
    {"txtSS", 1, Binding_Kind::Number, RECORD_FIELD(OC_Settings, OC1.Ende_Zeit.SS), OC_Time},
    {"txtHH", 2, Binding_Kind::Number, RECORD_FIELD(OC_Settings, OC1.Zykluszeit.HH), OC_Time},
    {"txtMM", 2, Binding_Kind::Number, RECORD_FIELD(OC_Settings, OC1.Zykluszeit.MM), OC_Time},
    {"txtSS", 2, Binding_Kind::Number, RECORD_FIELD(OC_Settings, OC1.Zykluszeit.SS), OC_Time},
    {"txtHH", 3, Binding_Kind::Number, RECORD_FIELD(OC_Settings, OC1.Vorlauf.HH), OC_Time},
    {"txtMM", 3, Binding_Kind::Number, RECORD_FIELD(OC_Settings, OC1.Vorlauf.MM), OC_Time},
    {"txtSS", 3, Binding_Kind::Number, RECORD_FIELD(OC_Settings, OC1.Vorlauf.SS), OC_Time},
    {"txtHH", 4, Binding_Kind::Number, RECORD_FIELD(OC_Settings, OC1.Nachlauf.HH), OC_Time},
    {"txtMM", 4, Binding_Kind::Number, RECORD_FIELD(OC_Settings, OC1.Nachlauf.MM), OC_Time},
    {"txtSS", 4, Binding_Kind::Number, RECORD_FIELD(OC_Settings, OC1.Nachlauf.SS), OC_Time},
    {"chkProzess", 1, Binding_Kind::Check, RECORD_FIELD(OC_Settings, OC2.Prozess_Aktiv)},
    {"chkZyklus", 1, Binding_Kind::Check, RECORD_FIELD(OC_Settings, OC2.Zyklus_Aktiv)},
    {"chkError", 1, Binding_Kind::Check, RECORD_FIELD(OC_Settings, OC2.Fehler_Aktiv)},
    {"cbOCKanal", 1, Binding_Kind::Combo_Index, RECORD_FIELD(OC_Settings, OC2.Fehler_Kanal)},
    {"txtVerzoegerung", 1, Binding_Kind::Number, RECORD_FIELD(OC_Settings, OC2.Fehler_Verzoegerung), OC_Time},
    {"txtHH", 5, Binding_Kind::Number, RECORD_FIELD(OC_Settings, OC2.Start_Zeit.HH), OC_Time},
    {"txtMM", 5, Binding_Kind::Number, RECORD_FIELD(OC_Settings, OC2.Start_Zeit.MM), OC_Time},
    {"txtSS", 5, Binding_Kind::Number, RECORD_FIELD(OC_Settings, OC2.Start_Zeit.SS), OC_Time},
    {"txtHH", 6, Binding_Kind::Number, RECORD_FIELD(OC_Settings, OC2.Ende_Zeit.HH), OC_Time},
    {"txtMM", 6, Binding_Kind::Number, RECORD_FIELD(OC_Settings, OC2.Ende_Zeit.MM), OC_Time},
    {"txtSS", 6, Binding_Kind::Number, RECORD_FIELD(OC_Settings, OC2.Ende_Zeit.SS), OC_Time},
    {"txtHH", 7, Binding_Kind::Number, RECORD_FIELD(OC_Settings, OC2.Zykluszeit.HH), OC_Time},
    {"txtMM", 7, Binding_Kind::Number, RECORD_FIELD(OC_Settings, OC2.Zykluszeit.MM), OC_Time},
    {"txtSS", 7, Binding_Kind::Number, RECORD_FIELD(OC_Settings, OC2.Zykluszeit.SS), OC_Time},
    {"txtHH", 8, Binding_Kind::Number, RECORD_FIELD(OC_Settings, OC2.Vorlauf.HH), OC_Time},
    {"txtMM", 8, Binding_Kind::Number, RECORD_FIELD(OC_Settings, OC2.Vorlauf.MM), OC_Time},
    {"txtSS", 8, Binding_Kind::Number, RECORD_FIELD(OC_Settings, OC2.Vorlauf.SS), OC_Time},
    {"txtHH", 9, Binding_Kind::Number, RECORD_FIELD(OC_Settings, OC2.Nachlauf.HH), OC_Time},
    {"txtMM", 9, Binding_Kind::Number, RECORD_FIELD(OC_Settings, OC2.Nachlauf.MM), OC_Time},
    {"txtSS", 9, Binding_Kind::Number, RECORD_FIELD(OC_Settings, OC2.Nachlauf.SS), OC_Time},
};
// clang-format on

// Digits only, and the text the field would hold must stay within the limit; above it the field
// shows the limit. The text with the digit appended at its end would let "5", Home, "9" reach
// the logger as 95.
Key_Outcome Check_Key(const Typed_Text& typed, int limit) {
    // Only the newly typed characters are tested here, not the text already in the field. The
    // result is kept because it is also the answer when the limit is not exceeded.
    const Key_Outcome digits =
        Every_Character(typed.text, [](QChar c) { return c >= u'0' && c <= u'9'; });
    // The limit itself is allowed, as only a larger number is replaced. With limit 24, a "5" typed
    // after "2" would give 25, so the field shows 24, while a "4" gives 24 and is taken as typed.
    // With limit 59, a "9" typed before "5" gives 95 and the field shows 59. Input that failed the
    // digit test skips this step and keeps its own outcome.
    if (digits.verdict == Key_Outcome::Verdict::Take && Leading_Number(typed.after.text) > limit)
        return Key_Outcome::Show(QString::number(limit));
    // Either the typed text is taken unchanged or the verdict of the digit test is passed on.
    return digits;
}

} // namespace

// The key rows name a control without an index, so one handler serves every field of that name:
// txtHH 0 to 9 share Check_Key_Hour, and both txtVerzoegerung fields share Check_Key_Delay. A new
// time field under one of these names needs no row of its own.
const Route<TMOC1> TMOC1::Routes[] = {
    {"cmdErasePage", Event::Clicked, &TMOC1::TMOC1_CMDERASEPAGE_BN_CLICKED},
    {"txtHH", &TMOC1::Check_Key_Hour},
    {"txtMM", &TMOC1::Check_Key_Minute},
    {"txtSS", &TMOC1::Check_Key_Second},
    {"txtVerzoegerung", &TMOC1::Check_Key_Delay},
};

TMOC1::TMOC1(QWidget* host) : Page(host, TMOC1_Page_Def) {
    // The handle is set before the controls are built, so code that runs during Build and goes
    // through the handle already finds this page.
    TMOC1_Handle = this;
    Build(this, TMOC1_Controls, Routes);
    // Has to follow Build, which makes the button. The lookup by name alone is enough because
    // cmdErasePage occurs once in the table, unlike the time fields, which also need an index.
    Control("cmdErasePage")->setFocus();
}

TMOC1::~TMOC1() {
    // The test matters when a second page was made before this one is destroyed: the handle then
    // names the newer page and must stay as it is.
    if (TMOC1_Handle == this)
        TMOC1_Handle = nullptr;
}

QWidget* TMOC1_Show(QWidget* parent, qint32 /*modal*/, qint32 /*user_value*/) {
    // The pointer is not kept here because the constructor records the page in TMOC1_Handle. The
    // two unnamed parameters have no effect; they only complete the signature that the other
    // page's Show function has as well.
    return new TMOC1(parent);
}

Key_Outcome TMOC1::Check_Key_Hour(int, const Typed_Text& typed) const {
    // 24 is included, so "24" stands and "25" turns into 24. The unnamed index is ignored: the
    // limit is the same for the clock times, start and end, and for the durations, cycle, lead and
    // lag.
    return Check_Key(typed, 24);
}

Key_Outcome TMOC1::Check_Key_Minute(int, const Typed_Text& typed) const {
    // A typed "60" is replaced by 59; nothing is carried over into the hour field.
    return Check_Key(typed, 59);
}

Key_Outcome TMOC1::Check_Key_Second(int, const Typed_Text& typed) const {
    // Same limit as the minutes, again without a carry: "75" becomes 59 and the minute field stays
    // as it is.
    return Check_Key(typed, 59);
}

Key_Outcome TMOC1::Check_Key_Delay(int, const Typed_Text& typed) const {
    // The delay is a single field in seconds, as the "sec." label beside it says, with no minute
    // field to take more. A delay therefore ends at 59.
    return Check_Key(typed, 59);
}

void TMOC1::TMOC1_CMDERASEPAGE_BN_CLICKED() {
    // The signal is sent only after a confirmed reset. The fields still show the old values at
    // this point, because the erase changes the record and not the page; whoever receives the
    // signal has to show the new block.
    if (Erase_OC_Settings(this))
        emit OC_Settings_Erased();
}

bool Erase_OC_Settings(QWidget* owner) {
    // Anything but an explicit Yes leaves the station untouched. The question comes first, before
    // a block is prepared, and the owner is used for nothing but this message. No TMOC1 object is
    // needed, so the function also works for a caller other than this page.
    if (Show_Message(Station_Section, Message(TMOC1_Messages, 49), owner) != Msg_Result::Yes)
        return false;
    // The braces zero the block first, so a field that Init_OC does not set ends up as zero and
    // not as a leftover value.
    OC_Settings block{};
    Init_OC(block);
    // The whole block is replaced in one assignment, after it has been fully prepared. This resets
    // OC1 and OC2 together, along with any field of the block that has no control on this page.
    // Only the record in memory changes here.
    Current_Station.OC_Settings = block;
    return true;
}

void Refill_OC_Kanal(QComboBox* list, const QString& first, const QStringList& channels) {
    // The extra entry takes position 0 and moves each channel down by one. With channels A and B
    // the list is first, A, B, so B is stored as 2 and not 1. Code that turns a stored
    // Fehler_Kanal into a channel has to allow for this shift. The sum is a new list, so the
    // caller's channels stay unchanged.
    Refill_Combo_Items(list, QStringList{first} + channels);
}

void Fill_TMOC1_Kanal(const QString& all, const QStringList& channels) {
    // cbOCKanal 0 belongs to OC1 and 1 to OC2. Both get the same entries, so a stored position
    // means the same channel for either output.
    if (TMOC1_Handle)
        for (int k = 0; k < 2; ++k)
            Refill_OC_Kanal(TMOC1_Handle->Control<QComboBox>(QStringLiteral("cbOCKanal"), k), all,
                            channels);
}

void Show_TMOC1(const OC_Settings& block) {
    // The table covers both outputs in spite of its name. The time fields run through start, end,
    // cycle, lead and lag, as index 0 to 4 for OC1 and 5 to 9 for OC2, so the lead of OC2 is 5 + 3
    // = 8. A wrong index would show one output's time in another field, and Read_TMOC1 would store
    // it there.
    if (TMOC1_Handle)
        Show_Fields(*TMOC1_Handle, OC1_Bindings, block);
}

void Read_TMOC1(OC_Settings& block) {
    // Walks the same table in the other direction and writes into the caller's block, not into
    // Current_Station; storing the result is up to the caller. Without a page the block keeps what
    // it held.
    if (TMOC1_Handle)
        Read_Fields(*TMOC1_Handle, OC1_Bindings, block);
}

// Takes the base class, so any page can be passed, and accepts null for a page that does not
// exist.
void Enable_OC_Page(Page* page, bool on) {
    // An action that shows a station holds the page closed: it opens at the action's end.
    if (page)
        Set_Input_Enabled(page, on);
}

// The label is found by name, so a page passed here must have a control called lblInfo. On this
// page it is built hidden and appears only after a call with true. The banner is only a text: it
// does not lock the fields, which is the task of Enable_OC_Page.
void Show_OC_Info(Page* page, bool ship) {
    if (page)
        page->Control(QStringLiteral("lblInfo"))->setVisible(ship);
}

// Passes the handle on unchecked, since Enable_OC_Page tests for null itself.
void Enable_TMOC1(bool on) {
    Enable_OC_Page(TMOC1_Handle, on);
}

// Independent of Enable_TMOC1: for ship mode the caller has to show the banner and disable the
// page in two calls, and undo both when leaving it.
void Show_TMOC1_Info(bool ship) {
    Show_OC_Info(TMOC1_Handle, ship);
}
