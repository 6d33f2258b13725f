#pragma once

// A window's typing rule for one of its fields. It judges the text the field would hold, not a
// character alone: a key in the middle, one over a selection and a paste leave different texts.
// It is pure, because typing and every other way a text comes in (a paste, an input method's
// text) ask it alike, and the menu's greying asks it too.

#include "forms/edit_state.h"

#include <QString>

#include <algorithm>
#include <functional>

// Text that a key, a paste or an input method would put into a field.
struct Typed_Text {
    Edit_State before;
    QString text;     // as it comes in; holds no control character
    Edit_State after; // the field as it would hold it, by its own rules too (limit, capitals)
};

struct Key_Outcome {
    enum class Verdict { Take, Drop, Show };
    Verdict verdict = Verdict::Take;
    QString shown; // Show: what the field shows in place of the text

    static Key_Outcome Take() { return {}; }
    static Key_Outcome Drop() { return {Verdict::Drop, {}}; }
    // The field shows text, caret at its end, and what was typed is dropped.
    static Key_Outcome Show(QString text) { return {Verdict::Show, std::move(text)}; }
};

using Key_Rule = std::function<Key_Outcome(const Typed_Text& typed)>;

// A rule that looks at each character alone: the text goes in only when every one passes.
template <class Passes> Key_Outcome Every_Character(const QString& text, Passes passes) {
    return std::all_of(text.cbegin(), text.cend(), passes) ? Key_Outcome::Take()
                                                           : Key_Outcome::Drop();
}
