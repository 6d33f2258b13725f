#include "forms/numeric_input/pasted_text.h"

#include "forms/numeric_input/chars_type.h"
#include "forms/numeric_input/date_type.h"
#include "forms/numeric_input/number_keys.h"

#include <utility>

namespace {
// The limited-characters and date rules give a refused character's state back as it was; a
// character they take always moves the caret at least.
std::optional<Edit_State> Taken(const Edit_State& before, Edit_State after) {
    if (after == before)
        return std::nullopt;
    return after;
}

std::optional<Edit_State> Typed(const VeveDaroZoz_Data& data, const Edit_State& now, QChar c) {
    switch (data.InputType) {
    case Input_Type::Number:
        return VeveDaroZoz_Number_Typed(data.Number, VeveDaroZoz_Locale_Symbols(data.Number), now,
                                        c == u',' ? Number_Point : c);
    case Input_Type::Limited_Chars:
        if (const std::optional<Edit_State> state = VeveDaroZoz_Chars_Char(data.Chars, now, c))
            return Taken(now, *state);
        return Type_Standard(now, c);
    case Input_Type::Date:
        return Taken(now,
                     VeveDaroZoz_Date_Char(data.DateOrder, VeveDaroZoz_Date_Separator(), now, c));
    default:
        return std::nullopt;
    }
}
} // namespace

std::optional<Edit_State> VeveDaroZoz_Paste(const VeveDaroZoz_Data& data, const Edit_State& now,
                                            QStringView text) {
    if (!Is_Filtered(data.InputType))
        return Replace_Range(now, now.start, now.end, text);
    Edit_State state = now;
    for (const QChar c : text) {
        // A control character typed is a key with a use of its own (Tab, Enter), never text.
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return std::nullopt;
        std::optional<Edit_State> typed = Typed(data, state, c);
        if (!typed)
            return std::nullopt;
        state = *std::move(typed);
    }
    return state;
}
