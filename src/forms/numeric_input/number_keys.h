#pragma once

// The key rules of the number type: what a typed character, the Delete key and leaving the field do
// to the text and the caret. Pure: the edit applies the state that comes back.

#include "forms/edit_state.h"
#include "forms/numeric_input/number_text.h"

#include <optional>

// A typed character (a comma already read as the point). A refused character gives the state
// back unchanged.
Edit_State VeveDaroZoz_Number_Char(const Number_Format& format, const Number_Symbols& symbols,
                                   const Edit_State& now, QChar c);
// The same, telling a refused character from one taken without a change: nothing when refused.
std::optional<Edit_State> VeveDaroZoz_Number_Typed(const Number_Format& format,
                                                   const Number_Symbols& symbols,
                                                   const Edit_State& now, QChar c);

// The Delete key: the one key going down that the number type handles itself.
Edit_State VeveDaroZoz_Number_KeyDown(const Number_Format& format, const Number_Symbols& symbols,
                                      const Edit_State& now);

// Leaving the field: the text formatted as a set text is, the selection kept.
Edit_State VeveDaroZoz_Number_KillFocus(const Number_Format& format, const Number_Symbols& symbols,
                                        const Edit_State& now);

// After a keystroke the edit took: the text normalised, the caret kept beside its digit when the
// grouping changed. separators_before counts the separators of the text before the keystroke.
Edit_State VeveDaroZoz_Number_Reformat(const Number_Format& format, const Number_Symbols& symbols,
                                       Edit_State state, int separators_before);
