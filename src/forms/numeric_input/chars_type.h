#pragma once

// The limited-characters type: a typing limit and a list of refused characters. Pure.

#include "forms/edit_state.h"
#include "forms/numeric_input/input_formats.h"

#include <optional>

// Cut to the limit, then the refused characters taken out.
QString VeveDaroZoz_Chars_Format(const Chars_Format& format, QStringView text);

// A text set by program, shaped as above.
QString VeveDaroZoz_Chars_SetText(const Chars_Format& format, QStringView text);

// A typed character. Nothing: the edit takes it as a plain edit does (control characters among
// them, which copy, cut and paste); a state: what the field makes of it, unchanged when refused.
std::optional<Edit_State> VeveDaroZoz_Chars_Char(const Chars_Format& format, const Edit_State& now,
                                                 QChar c);
