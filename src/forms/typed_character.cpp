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
