#pragma once

// A window's typing rule for one of its fields: what a character typed there does. It is pure,
// a function of the field's state and the character, because typing and every other way a text
// comes in (a paste, an input method's text) ask it alike: a paste is its characters typed one
// by one, so no way in passes the rule by. What the window keeps beside the field (the password's
// characters) it keeps in the rule's Taken, which runs only for what the field took.

#include "forms/edit_state.h"

#include <QChar>
#include <QString>

#include <functional>
#include <optional>

struct Key_Outcome {
    QChar typed;                  // what the field types in its place; null: the key is dropped
    std::optional<QString> shown; // what the field shows first, as a rule that clamps sets it

    static Key_Outcome Type(QChar c) { return {c, std::nullopt}; }
    static Key_Outcome Drop() { return {}; }
    // The field shows text, caret at its end, and the key is dropped.
    static Key_Outcome Show(QString text) { return {QChar(), std::move(text)}; }
};

struct Key_Rule {
    std::function<Key_Outcome(const Edit_State& at, QChar c)> outcome;
    // c as it was typed, once the field took what the outcome typed for it. May be empty.
    std::function<void(QChar c)> taken;
};
