#include "forms/numeric_input/pasted_text.h"

#include "forms/numeric_input/chars_type.h"
#include "forms/numeric_input/date_type.h"

#include <algorithm>
#include <utility>

namespace {
// What the normalisation keeps, in its order.
bool Is_Kept(QChar c) {
    return Is_Number_Digit(c) || c == Number_Point;
}

// The currency symbol, the sign, the integer digits (grouped or not), the point and the
// decimals, each only where the format has them and within its digits, and one digit at least.
bool Is_Number_Text(const Number_Format& format, const Number_Symbols& symbols, QStringView text) {
    if (!symbols.currency.isEmpty() && text.startsWith(symbols.currency))
        text = text.mid(symbols.currency.size());
    if (!symbols.minus.isEmpty() && text.startsWith(symbols.minus))
        text = text.mid(symbols.minus.size());
    int integer = 0;
    int fraction = 0;
    bool point = false;
    for (const QChar c : text) {
        if (Is_Number_Digit(c))
            ++(point ? fraction : integer);
        else if (c == Number_Point && format.Decimals > 0 && !point)
            point = true;
        else if (point || symbols.separator.isEmpty() || c != symbols.separator.front())
            return false;
    }
    return integer + fraction > 0 && integer <= format.IntDigits && fraction <= format.Decimals;
}

// Behind the same digit or point in the shown text as in the pasted one, which may differ in
// the grouping only.
int Caret_Kept(const QString& pasted, int caret, const QString& shown) {
    const auto before = std::count_if(pasted.cbegin(), pasted.cbegin() + caret, Is_Kept);
    qsizetype seen = 0;
    for (int i = 0; i < shown.size(); ++i) {
        if (!Is_Kept(shown[i]))
            continue;
        if (seen == before)
            return i;
        ++seen;
    }
    return static_cast<int>(shown.size());
}

// The date type's separators fall into place as its characters are typed: its paste is typing
// them, and a character typing refuses refuses the paste.
std::optional<Edit_State> Date_Paste(const VeveDaroZoz_Data& data, const Edit_State& now,
                                     QStringView clip) {
    const std::optional<QString> text = Pasted_Text(clip);
    if (!text)
        return std::nullopt;
    Edit_State state = now;
    for (const QChar c : *text) {
        Edit_State typed =
            VeveDaroZoz_Date_Char(data.DateOrder, VeveDaroZoz_Date_Separator(), state, c);
        // A character the date takes always moves the caret at least.
        if (typed == state)
            return std::nullopt;
        state = std::move(typed);
    }
    return state;
}
} // namespace

std::optional<Edit_State> VeveDaroZoz_Number_Paste(const Number_Format& format,
                                                   const Number_Symbols& symbols,
                                                   const Edit_State& now, QStringView clip) {
    std::optional<QString> text = Pasted_Text(clip);
    if (!text)
        return std::nullopt;
    text->replace(u',', Number_Point);
    const Edit_State pasted = Replace_Range(now, now.start, now.end, *text);
    if (!Is_Number_Text(format, symbols, pasted.text))
        return std::nullopt;
    QString shown = VeveDaroZoz_Normalize_Number(format, symbols, pasted.text);
    const int caret = Caret_Kept(pasted.text, pasted.start, shown);
    return With_Caret({std::move(shown)}, caret);
}

std::optional<Edit_State> VeveDaroZoz_Paste(const VeveDaroZoz_Data& data, const Edit_State& now,
                                            QStringView clip) {
    switch (data.InputType) {
    case Input_Type::Number:
        return VeveDaroZoz_Number_Paste(data.Number, VeveDaroZoz_Locale_Symbols(data.Number), now,
                                        clip);
    case Input_Type::Limited_Chars: {
        std::optional<Edit_State> pasted = Paste_Standard(now, clip);
        if (!pasted || VeveDaroZoz_Chars_Format(data.Chars, pasted->text) != pasted->text)
            return std::nullopt;
        return pasted;
    }
    case Input_Type::Date:
        return Date_Paste(data, now, clip);
    default:
        return Paste_Standard(now, clip);
    }
}
