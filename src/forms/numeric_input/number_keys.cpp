#include "forms/numeric_input/number_keys.h"

#include "forms/typed_character.h"

namespace {
int Count(const QString& text, const QString& symbol) {
    return symbol.isEmpty() ? 0 : static_cast<int>(text.count(symbol));
}

bool Starts_With_Symbol(const QString& text, int at, const QString& symbol) {
    return !symbol.isEmpty() && at < text.size() && text[at] == symbol.front();
}

// Characters before the first point.
int Integer_Length(const QString& digits) {
    const qsizetype point = digits.indexOf(Number_Point);
    return static_cast<int>(point < 0 ? digits.size() : point);
}

// What the rules read of the text as it was before the keystroke.
struct Reading {
    QString digits;        // digits and points, the minus sign in front when the text holds one
    int point = -1;        // first point of the text; -1 when there is none or none is allowed
    int digits_point = -1; // the same in digits
    int separators = 0;
    int prefix = 0; // length of the currency prefix
    bool negative = false;
};

Reading Read(const Number_Format& format, const Number_Symbols& symbols, const QString& text) {
    Reading read;
    read.digits = Number_Digits_And_Points(text);
    read.negative = !symbols.minus.isEmpty() && text.contains(symbols.minus);
    if (read.negative)
        read.digits.prepend(symbols.minus);
    if (format.DecimalPoint) {
        read.point = static_cast<int>(text.indexOf(Number_Point));
        read.digits_point = static_cast<int>(read.digits.indexOf(Number_Point));
    }
    read.separators = Count(text, symbols.separator);
    read.prefix = static_cast<int>(symbols.currency.size());
    return read;
}

// The sign stands at the prefix in every text the rules make. Where a pasted text has it
// elsewhere, the sign itself goes rather than the digit at the prefix.
Edit_State Toggle_Minus(Edit_State state, QChar minus, int prefix, bool negative) {
    if (negative) {
        const int at = static_cast<int>(state.text.indexOf(minus));
        if (at < 0)
            return state;
        state.text.remove(at, 1);
        const auto moved = [at](int p) { return p > at ? p - 1 : p; };
        return With_Caret(state, moved(state.start), moved(state.end));
    }
    const int at = qMin(prefix, static_cast<int>(state.text.size()));
    state.text.insert(at, minus);
    const auto moved = [at](int p) { return p >= at ? p + 1 : p; };
    return With_Caret(state, moved(state.start), moved(state.end));
}

std::optional<Edit_State> Filter(const Number_Format& format, const Number_Symbols& symbols,
                                 const Edit_State& now, QChar c);

// live is the edit as the character finds it; the rules read now. Nothing: refused.
std::optional<Edit_State> Rules(const Number_Format& format, const Number_Symbols& symbols,
                                const Edit_State& now, const Edit_State& live, QChar c) {
    const QString& text = now.text;
    const int S = now.start;
    const int E = now.end;
    const int L = static_cast<int>(text.size());
    const Reading read = Read(format, symbols, text);
    const int K = read.prefix;
    const bool digit = Is_Number_Digit(c);
    const bool minus = !symbols.minus.isEmpty() && c == symbols.minus.front();
    const auto reformat = [&](const Edit_State& taken) {
        return VeveDaroZoz_Number_Reformat(format, symbols, taken, read.separators);
    };

    // Only where the prefix is there: else the character would be sent back here for ever.
    if (S < K && K <= L) {
        if (QStringView(&c, 1) == symbols.currency)
            return Overwrite_At(live, S, c);
        if (digit || minus || c == Number_Point)
            return Filter(format, symbols, With_Caret(live, K), c);
        return std::nullopt;
    }

    if (minus) {
        if (S == K)
            return read.negative ? Overwrite_At(live, S, c) : Type_Standard(live, c);
        return Toggle_Minus(live, c, K, read.negative);
    }

    if (c == Number_Point && format.Decimals > 0) {
        if (read.point >= 0 && S <= read.point && read.point < E)
            return reformat(Type_Standard(live, c));
        if (read.point >= 0)
            return With_Caret(live, read.point + 1);
        return reformat(Type_Standard(live, c));
    }

    if (digit && read.point >= 0 && S > read.point) {
        // Once the fraction lacks only one digit, digits typed in it overwrite.
        const int fraction = static_cast<int>(read.digits.size()) - read.digits_point;
        if (fraction < format.Decimals)
            return Type_Standard(live, c);
        if (S <= read.point + format.Decimals)
            return Overwrite_At(live, S, c);
        return std::nullopt;
    }

    if (digit) {
        const int sign = read.negative ? 1 : 0;
        // Starting the fraction here would turn the number typed into another one.
        if (S == K + sign + format.IntDigits + read.separators)
            return std::nullopt;
        if (Integer_Length(read.digits) == sign + format.IntDigits) {
            if (S < E) {
                // Typed over a selection: the digit replaces it, where the number has room.
                const Edit_State typed = Type_Standard(live, c);
                if (Integer_Length(Number_Digits_And_Points(typed.text)) > format.IntDigits)
                    return std::nullopt;
                return reformat(typed);
            }
            const int at = Starts_With_Symbol(text, S, symbols.separator) ? S + 1 : S;
            return Overwrite_At(live, at, c);
        }
        return reformat(Type_Standard(live, c));
    }

    if (c == Backspace)
        return reformat(Backspace_Standard(live));
    return std::nullopt;
}

std::optional<Edit_State> Filter(const Number_Format& format, const Number_Symbols& symbols,
                                 const Edit_State& now, QChar c) {
    // A whole selection goes before the character is put in; a refused character leaves it.
    const bool whole = now.end - now.start == now.text.size();
    return Rules(format, symbols, now, whole ? Edit_State{} : now, c);
}
} // namespace

Edit_State VeveDaroZoz_Number_Char(const Number_Format& format, const Number_Symbols& symbols,
                                   const Edit_State& now, QChar c) {
    return Filter(format, symbols, now, c).value_or(now);
}

std::optional<Edit_State> VeveDaroZoz_Number_Typed(const Number_Format& format,
                                                   const Number_Symbols& symbols,
                                                   const Edit_State& now, QChar c) {
    return Filter(format, symbols, now, c);
}

Edit_State VeveDaroZoz_Number_KeyDown(const Number_Format& format, const Number_Symbols& symbols,
                                      const Edit_State& now) {
    const int prefix = static_cast<int>(symbols.currency.size());
    if (now.start < prefix && prefix <= now.text.size())
        return now;
    Edit_State state = now;
    if (now.start == now.end && Starts_With_Symbol(now.text, now.start, symbols.separator))
        state = With_Caret(state, now.start + 1);
    return VeveDaroZoz_Number_Reformat(format, symbols, Delete_Standard(state),
                                       Count(now.text, symbols.separator));
}

Edit_State VeveDaroZoz_Number_KillFocus(const Number_Format& format, const Number_Symbols& symbols,
                                        const Edit_State& now) {
    return With_Caret({VeveDaroZoz_Number_SetText(format, symbols, now.text)}, now.start, now.end);
}

Edit_State VeveDaroZoz_Number_Reformat(const Number_Format& format, const Number_Symbols& symbols,
                                       Edit_State state, int separators_before) {
    state.text = VeveDaroZoz_Normalize_Number(format, symbols, state.text);
    int start = state.start;
    int end = state.end;
    const int shift =
        format.Thousands ? Count(state.text, symbols.separator) - separators_before : 0;
    if (shift != 0 && symbols.currency.size() < start) {
        start += shift;
        end += shift;
    }
    return With_Caret(std::move(state), start, end);
}
