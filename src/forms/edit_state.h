#pragma once

// A single-line edit's text with its selection, and what a plain edit does to it: the key and
// paste rules of the edits are written against this, so that they stay pure.

#include <QString>

#include <optional>
#include <utility>

struct Edit_State {
    QString text;
    int start = 0; // selection start, the caret when nothing is selected
    int end = 0;

    bool operator==(const Edit_State&) const = default;
};

// Positions are clamped to the text.
Edit_State With_Caret(Edit_State state, int start, int end);
inline Edit_State With_Caret(Edit_State state, int caret) {
    return With_Caret(std::move(state), caret, caret);
}

// Replaces the characters from..to and puts the caret behind what was put in.
Edit_State Replace_Range(Edit_State state, int from, int to, QStringView with);

// A typed character replaces the selection.
Edit_State Type_Standard(const Edit_State& state, QChar c);
// Selects at..at + 1 and replaces it: at the end of the text this appends.
Edit_State Overwrite_At(const Edit_State& state, int at, QChar c);
Edit_State Backspace_Standard(const Edit_State& state);
Edit_State Delete_Standard(const Edit_State& state);

// A key with a use of its own (Tab, Enter, Backspace, Ctrl+letter), never text.
inline bool Is_Control_Character(QChar c) {
    return c.unicode() < 0x20 || c.unicode() == 0x7F;
}

// What a paste puts in. A spreadsheet cell comes with one line break behind it, which is no part
// of it. Nothing: the text is empty or holds another control character, which is a key with a
// use of its own (Tab, Enter), never text.
std::optional<QString> Pasted_Text(QStringView clip);
// The selection replaced by what a paste puts in, the caret behind it.
std::optional<Edit_State> Paste_Standard(const Edit_State& state, QStringView clip);
