/*
 * Holds each key to the field's limit, digits and capitals before the base class inserts it. The
 * setters only store the rules; keyPressEvent hands the present state and the key's text to
 * Own_Typing, which gives back the text to insert or nothing.
 */
#include "forms/line_edit.h"

#include "forms/typed_character.h"

#include <QFocusEvent>
#include <QKeyEvent>

#include <algorithm>
#include <limits>

namespace {
// Other scripts' digits are no number to the records.
bool Is_Digits(QStringView text) {
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}
} // namespace

Line_Edit::Line_Edit(QWidget* parent) : Checked_Paste_Edit(parent) {}

void Line_Edit::Set_Typing_Limit(int characters) {
    // A negative limit becomes 0, which Room reads as no limit.
    limit_ = qMax(0, characters);
}

void Line_Edit::Set_Digits_Only(bool on) {
    digits_only_ = on;
    // Text from an input method would pass by the digits rule.
    if (on)
        Set_Input_Method_Off(true);
}

void Line_Edit::Set_Upper_Case(bool on) {
    upper_case_ = on;
}

void Line_Edit::Set_Select_All_On_Focus(bool on) {
    select_all_ = on;
}

qsizetype Line_Edit::Room(const Edit_State& at) const {
    if (limit_ == 0)
        return std::numeric_limits<qsizetype>::max();
    // A selection counts as free, since the text replaces it: limit 10, 8 characters, 3 selected
    // leaves 5. A longer text set by program gives 0, not a negative room.
    return qMax<qsizetype>(0, limit_ - (at.text.size() - (at.end - at.start)));
}

std::optional<QString> Line_Edit::Own_Typing(const Edit_State& at, QStringView text) const {
    if (text.size() > Room(at) || (digits_only_ && !Is_Digits(text)))
        return std::nullopt;
    return upper_case_ ? text.toString().toUpper() : text.toString();
}

void Line_Edit::keyPressEvent(QKeyEvent* event) {
    const QString typed = event->text();
    if (isReadOnly() || !Inserts_Text(*event)) {
        Checked_Paste_Edit::keyPressEvent(event);
        return;
    }
    const std::optional<QString> own = Own_Typing(State(), typed);
    if (!own)
        return;
    if (*own != typed) {
        // The text of an event cannot be changed, so the capitals travel in a copy with the same
        // key and modifiers.
        QKeyEvent changed(event->type(), event->key(), event->modifiers(), *own,
                          event->isAutoRepeat(), static_cast<quint16>(event->count()));
        Checked_Paste_Edit::keyPressEvent(&changed);
        return;
    }
    Checked_Paste_Edit::keyPressEvent(event);
}

void Line_Edit::focusInEvent(QFocusEvent* event) {
    // QLineEdit makes its own selection on Tab, so it must run first.
    QLineEdit::focusInEvent(event);
    Focus_Selects(*event, select_all_);
}
