/*
 * Shapes a program's text by limit and refused characters, and decides each typed character by the
 * same two rules.
 */
#include "forms/numeric_input/chars_type.h"

QString VeveDaroZoz_Chars_Format(const Chars_Format& format, QStringView text) {
    // Cutting first can leave less than the limit: with 5 and "-" refused, "12-345" becomes
    // "12-34", then "1234".
    QString result = (format.MaxLength > 0 ? text.left(format.MaxLength) : text).toString();
    result.removeIf([&format](QChar c) { return format.ExcludedChars.contains(c); });
    return result;
}

QString VeveDaroZoz_Chars_SetText(const Chars_Format& format, QStringView text) {
    return VeveDaroZoz_Chars_Format(format, text);
}

std::optional<Edit_State> VeveDaroZoz_Chars_Char(const Chars_Format& format, const Edit_State& now,
                                                 QChar c) {
    // Comes first, so a listed character is refused whatever its code.
    if (format.ExcludedChars.contains(c))
        return now;
    if (c.unicode() < 32 || c.unicode() > 126)
        return std::nullopt;
    if (format.MaxLength > 0 && now.text.size() >= format.MaxLength - 1)
        return now.start < format.MaxLength ? Overwrite_At(now, now.start, c) : now;
    return std::nullopt;
}
