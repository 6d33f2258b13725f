#pragma once

// What a key puts into an edit. Typed_Character is the character as the platform's character
// message has it: Ctrl+letter is its control code (Ctrl+V is 0x16), Backspace, Tab, Enter and
// Escape have theirs. Keys that type nothing (arrows, Delete, function keys, Alt combinations)
// give a null character. Inserts_Text is the edit's own test: whether a single-line edit would
// insert the key's text, whatever its shape (Alt, AltGr as Ctrl+Alt, Meta, a text of several
// units).

#include <QChar>

class QKeyEvent;

QChar Typed_Character(const QKeyEvent& event);

bool Inserts_Text(const QKeyEvent& event);
// Backspace and Delete, with whatever modifiers and text the platform gives them.
bool Removes_Only(const QKeyEvent& event);

// What the Backspace key types.
inline constexpr QChar Backspace = u'\b';
