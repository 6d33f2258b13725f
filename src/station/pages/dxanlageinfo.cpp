/*
 * Edits the customer block of Current_Station in a dialog. On opening, the block's texts go into
 * the controls, with line breaks reduced to LF; on closing by the button they are written back
 * with CR LF. In between, each change of the two multi-line fields passes through Limit, which
 * compares it with the last accepted text and puts that back if the new one is too long.
 */
#include "station/pages/dxanlageinfo.h"

#include "forms/control_text.h"
#include "platform/cp1252.h"
#include "platform/language_texts.h"
#include "records/cfg_conventions.h"
#include "records/station_record.h"

#include <QPlainTextEdit>

DXANLAGEINFO* HWND_DXANLAGEINFO = nullptr;

namespace {

constexpr Form_Def DXANLAGEINFO_Form{.form = "DXANLAGEINFO",
                                     .caption = "Anlageninformation",
                                     .place = {0, 0, 398, 391},
                                     .style = Window_Style::Sizable | Window_Style::Topmost,
                                     .section = "",
                                     .background = System_Button_Face,
                                     .icon = "IMAGE_KONSTRUKTION"};

// clang-format off
constexpr Control_Def DXANLAGEINFO_Controls[] = {
    {1000, "txtAuftrag", Kind::Edit, "", {72, 4, 152, 20}, {.style = Style::Digits_Only, .max_chars = 6}},
    {1001, "txtKunde", Kind::Edit, "", {71, 27, 304, 21}, {.max_chars = 31}},
    {1002, "txtKundeInfo", Kind::Multi_Edit, "", {3, 52, 376, 116}},
    {1003, "txtSchaltplan", Kind::Edit, "", {72, 178, 304, 21}, {.max_chars = 31}},
    {1004, "txtSchaltplanInfo", Kind::Multi_Edit, "", {4, 203, 376, 116}},
    {1005, "cmdClose", Kind::Button, "Schließen", {308, 324, 72, 25}},
    {1006, "Label1", Kind::Label, "Kunde:", {5, 27, 62, 17}},
    {1007, "Label2", Kind::Label, "Auftrag:", {4, 5, 62, 19}},
    {1008, "Label3", Kind::Label, "Schaltplan:", {6, 182, 62, 17}},
};
// clang-format on

// Lines are CR LF in the block, as the platform's edit gives them.
QString To_Block_Lines(const QString& text) {
    QString lines = text;
    // Existing pairs are reduced to LF first, otherwise their LF would be replaced too and leave
    // CR CR LF. Mixed input such as "a", CR LF, "b", LF therefore ends with one CR LF after each
    // letter.
    return lines.replace(Crlf, QStringLiteral("\n")).replace(QLatin1Char('\n'), Crlf);
}

QString From_Block_Lines(const QString& text) {
    QString lines = text;
    return lines.replace(Crlf, QStringLiteral("\n"));
}

template <std::size_t N> void Write_Text(char (&field)[N], const QString& text) {
    // N is deduced from the array, so the size passed on follows the record field. Trim::None
    // leaves blanks at the ends of the text as typed.
    Text_To_Logger(field, N, To_Cp1252(To_Block_Lines(text)), Trim::None);
}

// Both limits count characters after To_Block_Lines, the form in which the text is stored.
constexpr qsizetype Kunde_Info_Limit = 199;
constexpr qsizetype Schaltplan_Info_Limit = 231;

} // namespace

const Route<DXANLAGEINFO> DXANLAGEINFO::Routes[] = {
    {"cmdClose", Event::Close_Clicked, &DXANLAGEINFO::DXANLAGEINFO_CMDCLOSE_BN_CLICKED},
    {"txtKundeInfo", Event::Change, &DXANLAGEINFO::Limit_Kunde_Info},
    {"txtSchaltplanInfo", Event::Change, &DXANLAGEINFO::Limit_Schaltplan_Info},
    {Event::Close, &DXANLAGEINFO::Keep_Close_Box},
};

DXANLAGEINFO::DXANLAGEINFO(QWidget* owner) : Form(owner, DXANLAGEINFO_Form) {
    HWND_DXANLAGEINFO = this;
    Build(this, DXANLAGEINFO_Controls, Routes);
    Control("txtAuftrag")->setFocus();
    DXANLAGEINFO_WM_CREATE();
}

DXANLAGEINFO::~DXANLAGEINFO() {
    if (HWND_DXANLAGEINFO == this)
        HWND_DXANLAGEINFO = nullptr;
}

void DXANLAGEINFO::DXANLAGEINFO_WM_CREATE() {
    const Kunde_Block& kunde = Current_Station.Kunde_Block;
    Set_Control_Text(Control("txtAuftrag"), Get_Text(kunde.Auftrag));
    // The accepted text is set before the control is filled, so a change event raised by the
    // filling compares the stored text with itself and lets it stand, even above the limit.
    schaltplan_info_ = From_Block_Lines(Get_Text(kunde.Schaltplan_Text));
    Set_Control_Text(Control("txtSchaltplan"), Get_Text(kunde.Schaltplan));
    Set_Control_Text(Control("txtSchaltplanInfo"), schaltplan_info_);
    Set_Control_Text(Control("txtKunde"), Get_Text(kunde.Kunde_Name));
    kunde_info_ = From_Block_Lines(Get_Text(kunde.Kunde_Text));
    Set_Control_Text(Control("txtKundeInfo"), kunde_info_);
}

void DXANLAGEINFO::Limit_Kunde_Info() {
    Limit("txtKundeInfo", Kunde_Info_Limit, kunde_info_);
}

void DXANLAGEINFO::Limit_Schaltplan_Info() {
    Limit("txtSchaltplanInfo", Schaltplan_Info_Limit, schaltplan_info_);
}

// Typing stops at the limit, a line break counting two; a longer text set by program stays.
void DXANLAGEINFO::Limit(const char* name, qsizetype limit, QString& last) {
    auto* edit = Control<QPlainTextEdit>(QString::fromLatin1(name));
    const QString text = edit->toPlainText();
    const qsizetype length = To_Block_Lines(text).size();
    // With a limit of 199 and 199 characters accepted, one more gives 200 and is undone. A loaded
    // text of 210 may shrink to 209, because that is not longer than the last one; 209 then
    // becomes the new mark, and going back to 210 is refused.
    if (length > limit && length > To_Block_Lines(last).size()) {
        // Without the blocker setPlainText would raise the change event again and re-enter Limit.
        // It also resets the cursor to the start, hence the move to the end.
        const QSignalBlocker quiet(edit);
        edit->setPlainText(last);
        edit->moveCursor(QTextCursor::End);
        return;
    }
    last = text;
}

void DXANLAGEINFO::DXANLAGEINFO_CMDCLOSE_BN_CLICKED() {
    // The texts go straight into Current_Station before the form closes, so whoever opened the
    // dialog can read them there as soon as it returns.
    Kunde_Block& kunde = Current_Station.Kunde_Block;
    Write_Text(kunde.Auftrag, Control_Text(Control("txtAuftrag")));
    Write_Text(kunde.Kunde_Name, Control_Text(Control("txtKunde")));
    Write_Text(kunde.Kunde_Text, Control<QPlainTextEdit>("txtKundeInfo")->toPlainText());
    Write_Text(kunde.Schaltplan, Control_Text(Control("txtSchaltplan")));
    Write_Text(kunde.Schaltplan_Text, Control<QPlainTextEdit>("txtSchaltplanInfo")->toPlainText());
    kunde.Reserve = 0;
    Close_Form(this, 0);
}

qint32 DXANLAGEINFO_Show(QWidget* parent, qint32 /*modal*/, qint32 /*user_value*/) {
    // The two unnamed parameters have no influence on how the form is shown.
    return Show_Form(std::make_unique<DXANLAGEINFO>(parent));
}
