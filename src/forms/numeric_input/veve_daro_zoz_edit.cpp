#include "forms/numeric_input/veve_daro_zoz_edit.h"

#include "forms/numeric_input/chars_type.h"
#include "forms/numeric_input/date_type.h"
#include "forms/numeric_input/number_keys.h"
#include "forms/numeric_input/pasted_text.h"
#include "forms/typed_character.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include <utility>

namespace {
constexpr QChar Tab = u'\t';

// The next tab stop among the frame's siblings and their children, wrapping round; the frame's
// own edit never counts.
QWidget* Next_Tab_Stop(QWidget* frame, bool forward) {
    QWidget* parent = frame->parentWidget();
    if (!parent)
        return nullptr;
    const auto step = [forward](QWidget* w) {
        return forward ? w->nextInFocusChain() : w->previousInFocusChain();
    };
    for (QWidget* w = step(frame); w && w != frame; w = step(w)) {
        if (frame->isAncestorOf(w) || !parent->isAncestorOf(w))
            continue;
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisible())
            return w;
    }
    return nullptr;
}
} // namespace

VeveDaroZoz_Edit::VeveDaroZoz_Edit(QWidget* frame, const VeveDaroZoz_Data& data,
                                   VeveDaroZoz_Edit_Hooks hooks)
    : Checked_Paste_Edit(frame), data_(data), hooks_(std::move(hooks)) {}

QString VeveDaroZoz_Edit::Shaped(const QString& text) const {
    switch (Data().InputType) {
    case Input_Type::Number:
        return VeveDaroZoz_Number_SetText(Data().Number, VeveDaroZoz_Locale_Symbols(Data().Number),
                                          text);
    case Input_Type::Limited_Chars:
        return VeveDaroZoz_Chars_SetText(Data().Chars, text);
    case Input_Type::Date:
        return VeveDaroZoz_Date_SetText(text);
    default:
        return text;
    }
}

bool VeveDaroZoz_Edit::event(QEvent* event) {
    // Tab and Shift+Tab are the field's keys too: its receivers may drop them. Ctrl+Tab is left
    // to the window.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool plain = !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        if (plain && (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)) {
            keyPressEvent(key);
            return true;
        }
    }
    return Checked_Paste_Edit::event(event);
}

VeveDaroZoz_Key_Notify VeveDaroZoz_Edit::Notify(int key, Key_Message message) {
    VeveDaroZoz_Key_Notify notify{key, message, false};
    if (hooks_.key)
        hooks_.key(notify);
    return notify;
}

// A key carrying a character is two messages, the key going down and the character; a receiver
// may drop either. A selection is no typed character: Ctrl+A selects the whole text in every
// type, as the menu's select all does, and its character then goes to the type's rules.
void VeveDaroZoz_Edit::keyPressEvent(QKeyEvent* event) {
    event->accept();
    const QChar c = Typed_Character(*event);
    const bool down = !Notify(event->key(), Key_Message::Key_Down).Discard;
    if (down && c.isNull())
        Key_Down(event);
    else if (down && event->matches(QKeySequence::SelectAll))
        selectAll();
    if (!c.isNull())
        Char(event, c);
}

void VeveDaroZoz_Edit::keyReleaseEvent(QKeyEvent* event) {
    if (Notify(event->key(), Key_Message::Key_Up).Discard) {
        event->accept();
        return;
    }
    QLineEdit::keyReleaseEvent(event);
}

// Shift+Insert goes on to the paste; Ctrl+V comes as its character, which the type's rules decide.
void VeveDaroZoz_Edit::Key_Down(QKeyEvent* event) {
    if (Data().InputType == Input_Type::Number) {
        if (isReadOnly())
            return;
        if (event->key() == Qt::Key_Delete) {
            Apply(VeveDaroZoz_Number_KeyDown(Data().Number,
                                             VeveDaroZoz_Locale_Symbols(Data().Number), State()));
            return;
        }
    }
    // Keys the edit has no use for (F1 among them) go on to the window.
    Checked_Paste_Edit::keyPressEvent(event);
}

void VeveDaroZoz_Edit::Char(QKeyEvent* event, QChar c) {
    const Input_Type type = Data().InputType;
    if (type == Input_Type::Number && c == u',')
        c = Number_Point;
    const VeveDaroZoz_Key_Notify notify = Notify(c.unicode(), Key_Message::Char);
    if (notify.Discard)
        return;
    c = QChar(static_cast<char16_t>(notify.Key));
    if (c == Tab) {
        Move_Tab(!(event->key() == Qt::Key_Backtab || (event->modifiers() & Qt::ShiftModifier)));
        return;
    }
    switch (type) {
    case Input_Type::Number:
        if (!isReadOnly())
            Apply(VeveDaroZoz_Number_Char(Data().Number, VeveDaroZoz_Locale_Symbols(Data().Number),
                                          State(), c));
        return;
    case Input_Type::Limited_Chars:
        if (isReadOnly())
            return;
        if (const std::optional<Edit_State> state =
                VeveDaroZoz_Chars_Char(Data().Chars, State(), c)) {
            Apply(*state);
            return;
        }
        break;
    case Input_Type::Date:
        if (!isReadOnly())
            Apply(
                VeveDaroZoz_Date_Char(Data().DateOrder, VeveDaroZoz_Date_Separator(), State(), c));
        return;
    default:
        break;
    }
    Checked_Paste_Edit::keyPressEvent(event);
    // Enter and Escape stay in the field: they are not the window's commands here.
    event->accept();
}

void VeveDaroZoz_Edit::Move_Tab(bool forward) {
    if (QWidget* next = Next_Tab_Stop(parentWidget(), forward))
        next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

void VeveDaroZoz_Edit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // Back from the edit's own context menu: the field was never left.
    if (!Focus_Selects(*event, Data().SelectOnFocus))
        return;
    if (hooks_.focus_changed)
        hooks_.focus_changed(true);
}

// The edit's word would be the integer part or the fraction alone, and a number typed over it
// another number.
void VeveDaroZoz_Edit::mouseDoubleClickEvent(QMouseEvent* event) {
    if (Data().InputType != Input_Type::Number || event->button() != Qt::LeftButton) {
        QLineEdit::mouseDoubleClickEvent(event);
        return;
    }
    selectAll();
    Hold_Whole_From(event->position().toPoint());
    event->accept();
}

void VeveDaroZoz_Edit::focusOutEvent(QFocusEvent* event) {
    Checked_Paste_Edit::focusOutEvent(event);
    if (event->reason() == Qt::PopupFocusReason)
        return;
    // Formatted before the receivers hear of it, so that they read the final text.
    if (Data().InputType == Input_Type::Number)
        Apply(VeveDaroZoz_Number_KillFocus(Data().Number, VeveDaroZoz_Locale_Symbols(Data().Number),
                                           State()));
    if (hooks_.focus_changed)
        hooks_.focus_changed(false);
}

void VeveDaroZoz_Edit::enterEvent(QEnterEvent* event) {
    QLineEdit::enterEvent(event);
    if (hooks_.mouse_entered)
        hooks_.mouse_entered();
}

std::optional<Edit_State> VeveDaroZoz_Edit::Paste_Rule(const Edit_State& at,
                                                       QStringView text) const {
    return VeveDaroZoz_Paste(Data(), at, text);
}

// Ctrl+Z, Ctrl+X, Ctrl+C and Ctrl+V type their control characters, which these types refuse.
bool VeveDaroZoz_Edit::Takes_Edit_Keys() const {
    return Checked_Paste_Edit::Takes_Edit_Keys() && Data().InputType != Input_Type::Number &&
           Data().InputType != Input_Type::Date;
}
