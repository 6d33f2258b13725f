#pragma once

// What a paste makes of the numeric input control's text: the selection replaced by the pasted
// text, taken only where the input type's rules take the whole result, or not at all. Pure.

#include "forms/edit_state.h"
#include "forms/numeric_input/number_text.h"
#include "forms/numeric_input/veve_daro_zoz_data.h"

#include <optional>

// Nothing: the paste is refused.
std::optional<Edit_State> VeveDaroZoz_Paste(const VeveDaroZoz_Data& data, const Edit_State& now,
                                            QStringView clip);

// The number type: a comma is read as the point, and the result must be one number within the
// format, which is then shown as typing it would show it.
std::optional<Edit_State> VeveDaroZoz_Number_Paste(const Number_Format& format,
                                                   const Number_Symbols& symbols,
                                                   const Edit_State& now, QStringView clip);
