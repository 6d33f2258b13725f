/*
 * Shapes a date while it is typed: at the end of the text characters are added, with the separator
 * put in where it belongs, and further left they overwrite, so that the separators keep their
 * places.
 */
#include "forms/numeric_input/date_type.h"

#include "forms/numeric_input/number_text.h"
#include "forms/typed_character.h"

namespace {
constexpr int Date_Length = 10;

bool Separator_Place(Date_Order order, int at) {
    return order == Date_Order::Year_Month_Day ? at == 4 || at == 7 : at == 2 || at == 5;
}
} // namespace

QChar VeveDaroZoz_Date_Separator(const QLocale& locale) {
    // Skips the letters of the pattern and its quotes: "dd.MM.yyyy" gives the point.
    for (const QChar c : locale.dateFormat(QLocale::ShortFormat))
        if (!c.isLetter() && c != u'\'')
            return c;
    return u'/';
}

QString VeveDaroZoz_Date_SetText(QStringView text) {
    return text.toString();
}

Edit_State VeveDaroZoz_Date_Char(Date_Order order, QChar separator, const Edit_State& now,
                                 QChar c) {
    const int caret = now.start;
    const bool at_end = caret >= now.text.size();
    // Inside the text Backspace only steps left; deleting there would shift the separators.
    if (c == Backspace)
        return at_end ? Backspace_Standard(now) : With_Caret(now, caret - 1);
    if (caret >= Date_Length || (!Is_Number_Digit(c) && c != separator))
        return now;
    if (Separator_Place(order, caret)) {
        if (!at_end)
            return c == separator ? With_Caret(now, caret + 1) : now;
        // A digit brings the separator along: year first, "2024" and "1" give "2024-1" where the
        // separator is "-".
        return Replace_Range(now, caret, caret,
                             c == separator ? QString(c) : QString(separator) + c);
    }
    if (c == separator)
        return now;
    return at_end ? Type_Standard(now, c) : Overwrite_At(now, caret, c);
}
