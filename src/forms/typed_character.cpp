#include "forms/typed_character.h"

#include "forms/edit_state.h"

#include <QKeyEvent>

#include <array>

namespace {
struct Key_Character {
    int key;
    char16_t plain;
    char16_t with_control;
};

// 0: types nothing.
constexpr std::array Key_Characters{
    Key_Character{Qt::Key_Backspace, u'\b', 0x7F}, Key_Character{Qt::Key_Tab, u'\t', 0},
    Key_Character{Qt::Key_Backtab, u'\t', 0},      Key_Character{Qt::Key_Return, u'\r', u'\n'},
    Key_Character{Qt::Key_Enter, u'\r', u'\n'},    Key_Character{Qt::Key_Escape, 0x1B, 0x1B},
    Key_Character{Qt::Key_Delete, 0, 0},
};
} // namespace

QChar Typed_Character(const QKeyEvent& event) {
    const bool control = event.modifiers() & Qt::ControlModifier;
    const bool alt = event.modifiers() & Qt::AltModifier;
    const int key = event.key();
    for (const Key_Character& entry : Key_Characters)
        if (entry.key == key)
            return QChar(control ? entry.with_control : entry.plain);
    // Alt alone makes a menu key; Ctrl with Alt is AltGr, which types its character.
    if (alt && !control)
        return {};
    if (control && !alt)
        return key >= Qt::Key_A && key <= Qt::Key_Z
                   ? QChar(static_cast<char16_t>(key - Qt::Key_A + 1))
                   : QChar();
    const QString text = event.text();
    if (text.size() != 1 || Is_Control_Character(text.front()))
        return {};
    return text.front();
}

// As a single-line edit of the toolkit decides it, so that no key it would insert text for
// passes a typing rule by.
bool Inserts_Text(const QKeyEvent& event) {
    const QString text = event.text();
    if (text.isEmpty() || Removes_Only(event))
        return false;
    const QChar c = text.front();
    // Formatting marks (joiners, direction marks) come with Ctrl+Shift on some platforms.
    if (c.category() == QChar::Other_Format)
        return true;
    // Ctrl alone is a shortcut; Ctrl with Alt is AltGr.
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    if (modifiers == Qt::ControlModifier || modifiers == (Qt::ShiftModifier | Qt::ControlModifier))
        return false;
    return c.isPrint() || c.category() == QChar::Other_PrivateUse ||
           (c.isHighSurrogate() && text.size() > 1 && text.at(1).isLowSurrogate());
}

bool Removes_Only(const QKeyEvent& event) {
    return event.key() == Qt::Key_Backspace || event.key() == Qt::Key_Delete;
}
