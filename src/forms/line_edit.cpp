#include "forms/line_edit.h"

#include <QFocusEvent>
#include <QKeyEvent>

#include <algorithm>
#include <limits>

namespace {
bool Is_Typed_Text(const QString& text) {
    return !text.isEmpty() &&
           std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() >= 0x20; });
}

bool Is_Digits(const QString& text) {
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isDigit(); });
}
} // namespace

Line_Edit::Line_Edit(QWidget* parent) : Checked_Paste_Edit(parent) {}

void Line_Edit::Set_Typing_Limit(int characters) {
    limit_ = qMax(0, characters);
}

void Line_Edit::Set_Digits_Only(bool on) {
    digits_only_ = on;
    // Text from an input method would pass by the digits rule.
    if (on)
        setAttribute(Qt::WA_InputMethodEnabled, false);
}

void Line_Edit::Set_Upper_Case(bool on) {
    upper_case_ = on;
}

void Line_Edit::Set_Select_All_On_Focus(bool on) {
    select_all_ = on;
}

qsizetype Line_Edit::Room() const {
    if (limit_ == 0)
        return std::numeric_limits<qsizetype>::max();
    return qMax<qsizetype>(0, limit_ - (text().size() - selectedText().size()));
}

void Line_Edit::Paste_Text(const QString& text) {
    if (isReadOnly())
        return;
    if (digits_only_) {
        if (!text.isEmpty() && Is_Digits(text) && text.size() <= Room())
            insert(text);
        return;
    }
    insert((upper_case_ ? text.toUpper() : text).left(Room()));
}

void Line_Edit::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Paste)) {
        Paste_Clipboard();
        return;
    }
    const QString typed = event->text();
    if (isReadOnly() || !Is_Typed_Text(typed) ||
        (event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (digits_only_ && !Is_Digits(typed))
        return;
    if (typed.size() > Room())
        return;
    if (upper_case_ && typed != typed.toUpper()) {
        QKeyEvent upper(event->type(), event->key(), event->modifiers(), typed.toUpper(),
                        event->isAutoRepeat(), static_cast<quint16>(event->count()));
        QLineEdit::keyPressEvent(&upper);
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void Line_Edit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    if (select_all_)
        selectAll();
    else
        deselect();
}
