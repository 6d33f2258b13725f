#pragma once

// The character a key types, as the platform's character message has it: Ctrl+letter is its
// control code (Ctrl+V is 0x16), Backspace, Tab, Enter and Escape have theirs. Keys that type
// nothing (arrows, Delete, function keys, Alt combinations) give a null character.

#include <QChar>

class QKeyEvent;

QChar Typed_Character(const QKeyEvent& event);

// What the Backspace key types.
inline constexpr QChar Backspace = u'\b';
