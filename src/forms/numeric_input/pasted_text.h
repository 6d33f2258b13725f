#pragma once

// A paste into the numeric input control goes in as its characters would be typed one after the
// other, or not at all: a text of which typing would refuse any character leaves the field as it
// was. In the number type a comma is the point, as when it is typed. Pure.

#include "forms/numeric_input/edit_state.h"
#include "forms/numeric_input/veve_daro_zoz_data.h"

#include <optional>

// Nothing: the paste is refused.
std::optional<Edit_State> VeveDaroZoz_Paste(const VeveDaroZoz_Data& data, const Edit_State& now,
                                            QStringView text);
