/*
 * Turns a text into the shown form of a number in two passes. The first reads the digits and
 * points as a value, rounds it and writes it with its decimals. The second walks the characters,
 * cuts both parts to the format's limits, groups the integer and puts the prefixes back. A set
 * text goes through both in that order, so the first may leave surplus digits or a minus that the
 * second drops.
 */
#include "forms/numeric_input/number_text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

namespace {
constexpr int Significant_Digits = 15;

// "007" gives "7"; "000" and an empty view give "0", so a text such as ".5" still gets an integer
// part.
QString Whole_Digits(QStringView digits) {
    qsizetype first = 0;
    while (first < digits.size() && digits[first] == u'0')
        ++first;
    return first == digits.size() ? QStringLiteral("0") : digits.mid(first).toString();
}

// The kept text up to a second point ("1.2.3" reads as 1.2). Nothing when the value lies beyond
// the range of a double: the digits then stand as they are. A lone point reads as 0.
std::optional<double> Read_Value(QStringView kept) {
    const qsizetype first = kept.indexOf(Number_Point);
    const qsizetype second = first < 0 ? -1 : kept.indexOf(Number_Point, first + 1);
    const QByteArray digits = (second < 0 ? kept : kept.left(second)).toLatin1();
    double value = 0;
    // from_chars ignores the locale, so the point is the decimal mark whatever language the
    // program runs in.
    const auto result = std::from_chars(digits.constData(), digits.constData() + digits.size(),
                                        value, std::chars_format::fixed);
    if (result.ec == std::errc::result_out_of_range)
        return std::nullopt;
    return result.ec == std::errc() ? value : 0.0;
}

// Plain notation with at most 15 significant digits, rounded there, without trailing zeros in
// the fraction. The value is never negative.
QString Write_Value(double value) {
    std::array<char, 40> buffer{};
    // The precision counts the digits behind the mark, one less than the total: 125.5 comes out as
    // 1.25500000000000e+02.
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                       std::chars_format::scientific, Significant_Digits - 1);
    const std::string_view text(buffer.data(),
                                static_cast<std::size_t>(written.ptr - buffer.data()));
    const std::size_t mark = text.find('e');
    const QString digits = QString::fromLatin1(text.data(), 1) +
                           QString::fromLatin1(text.data() + 2, static_cast<qsizetype>(mark - 2));
    const bool negative = text[mark + 1] == '-';
    int exponent = 0;
    // from_chars takes no plus sign, so the sign is read apart and the digits start behind it.
    std::from_chars(text.data() + mark + 2, text.data() + text.size(), exponent);
    if (negative)
        exponent = -exponent;

    QString integer;
    QString fraction;
    if (exponent < 0) {
        integer = QStringLiteral("0");
        // 0.05 has the exponent -2, so one zero goes in front of its digits.
        fraction = QString(-exponent - 1, u'0') + digits;
    } else if (exponent + 1 >= digits.size()) {
        // 1e20 needs 21 digits and has 15, so six zeros follow.
        integer = digits + QString(exponent + 1 - digits.size(), u'0');
    } else {
        integer = digits.left(exponent + 1);
        fraction = digits.mid(exponent + 1);
    }
    while (fraction.endsWith(u'0'))
        fraction.chop(1);
    return fraction.isEmpty() ? integer : integer + Number_Point + fraction;
}

QString With_Decimals(int decimals, QStringView kept) {
    QStringView integer;
    QStringView fraction;
    QString written;
    if (const std::optional<double> value = Read_Value(kept)) {
        // A double, not an integer: ten integer digits and ten decimals need more than 64 bits.
        const double scale = std::pow(10.0, decimals);
        const double scaled = *value * scale;
        // With two decimals 0.125 scales to 12.5, goes to the even 12 and gives 0.12. Where the
        // scaling overflows, the value is written unrounded.
        written = Write_Value(std::isfinite(scaled) ? std::nearbyint(scaled) / scale : *value);
        const qsizetype point = written.indexOf(Number_Point);
        integer = QStringView(written).left(point < 0 ? written.size() : point);
        fraction = point < 0 ? QStringView() : QStringView(written).mid(point + 1);
    } else {
        // The caller passes only texts with a point, so this index is never -1. The fraction is
        // neither rounded nor cut here; the normalisation cuts it.
        const qsizetype point = kept.indexOf(Number_Point);
        const qsizetype second = kept.indexOf(Number_Point, point + 1);
        integer = kept.left(point);
        fraction = kept.mid(point + 1, second < 0 ? -1 : second - point - 1);
    }
    // leftJustified pads and does not cut: 2.5 becomes 2.50 with two decimals. With no decimals a
    // bare point stays at the end, and the normalisation drops it.
    return Whole_Digits(integer) + Number_Point + fraction.toString().leftJustified(decimals, u'0');
}

// "2.5" gives 2 and "3.5" gives 4. Beyond the range of a double the integer digits stand,
// unrounded.
QString Whole_Number(QStringView kept) {
    if (const std::optional<double> value = Read_Value(kept))
        return Write_Value(std::nearbyint(*value));
    const qsizetype point = kept.indexOf(Number_Point);
    return Whole_Digits(point < 0 ? kept : kept.left(point));
}
} // namespace

QString Number_Digits_And_Points(QStringView text) {
    QString kept;
    for (const QChar c : text)
        if (Is_Number_Digit(c) || c == Number_Point)
            kept += c;
    return kept;
}

Number_Symbols VeveDaroZoz_Locale_Symbols(const Number_Format& format, const QLocale& locale) {
    Number_Symbols symbols;
    if (format.AllowMinus)
        symbols.minus = Number_Minus;
    if (format.Thousands)
        symbols.separator = Number_Separator;
    if (format.Currency) {
        symbols.currency = locale.currencySymbol();
        if (symbols.currency.isEmpty())
            symbols.currency = QStringLiteral("$");
    }
    return symbols;
}

QString VeveDaroZoz_Format_Number(const Number_Format& format, const Number_Symbols& symbols,
                                  QStringView text) {
    const QString kept = Number_Digits_And_Points(text);
    // A lone minus or currency symbol holds no value and gives an empty text, not 0.
    if (kept.isEmpty())
        return {};
    // With decimals enabled, only a text with a point goes through a double; without one, a long
    // integer keeps all its digits.
    QString number;
    if (!format.DecimalPoint)
        number = Whole_Number(kept);
    else if (kept.contains(Number_Point))
        number = With_Decimals(format.Decimals, kept);
    else
        number = Whole_Digits(kept) + Number_Point + QString(format.Decimals, u'0');
    // Put in front even where no minus is allowed: the normalisation drops it there.
    if (text.contains(Number_Minus))
        number.prepend(Number_Minus);
    if (format.Currency)
        number.prepend(symbols.currency);
    return number;
}

QString VeveDaroZoz_Normalize_Number(const Number_Format& format, const Number_Symbols& symbols,
                                     QStringView text) {
    QString kept;
    bool minus = false;
    bool currency = false;
    bool in_fraction = false;
    int integer_digits = 0;
    int fraction_digits = 0;
    for (QChar c : text) {
        if (c == u',')
            c = Number_Point;
        if (!symbols.minus.isEmpty() && c == symbols.minus.front()) {
            minus = true;
        } else if (symbols.currency.size() == 1 && c == symbols.currency.front()) {
            currency = true;
        } else if (Is_Number_Digit(c) && !in_fraction) {
            // Surplus digits are skipped without ending the walk, so a point behind them still
            // starts the fraction.
            if (integer_digits < format.IntDigits) {
                kept += c;
                ++integer_digits;
            }
        } else if (Is_Number_Digit(c)) {
            // Ends the whole walk: a minus behind surplus decimals is not seen. With no decimals,
            // "12.7" stops at the 7 and leaves 12.
            if (fraction_digits == format.Decimals)
                break;
            kept += c;
            ++fraction_digits;
        } else if (c == Number_Point) {
            if (!in_fraction && format.Decimals > 0)
                kept += c;
            // Set even when the point is not kept, or "12.7" without decimals would become 127.
            // Later points are skipped: with two decimals "1.2.3" leaves 1.23 here, while
            // Read_Value reads 1.2.
            in_fraction = true;
        }
    }
    return VeveDaroZoz_Group_Thousands(format, symbols, kept, minus, currency);
}

QString VeveDaroZoz_Group_Thousands(const Number_Format& format, const Number_Symbols& symbols,
                                    const QString& kept, bool minus, bool currency) {
    QString result = kept;
    if (format.Thousands) {
        const qsizetype point = kept.indexOf(Number_Point);
        const QString integer = point < 0 ? kept : kept.left(point);
        QString grouped;
        for (qsizetype i = 0; i < integer.size(); ++i) {
            // 1234567 gets its marks at i = 1 and i = 4, giving 1'234'567; i > 0 keeps 123 from
            // starting with one.
            if (i > 0 && (integer.size() - i) % 3 == 0)
                grouped += symbols.separator;
            grouped += integer[i];
        }
        result = point < 0 ? grouped : grouped + kept.mid(point);
    }
    // The minus goes on before the currency symbol, which so ends up outermost, as in $-5. An
    // empty result gets neither.
    if (format.AllowMinus && minus && !result.isEmpty())
        result.prepend(symbols.minus);
    if (format.Currency && currency && !result.isEmpty())
        result.prepend(symbols.currency);
    return result;
}

// With two decimals, grouping and minus enabled, "-1234.5" is formatted to -1234.50 and then
// normalised to -1'234.50.
QString VeveDaroZoz_Number_SetText(const Number_Format& format, const Number_Symbols& symbols,
                                   QStringView text) {
    return VeveDaroZoz_Normalize_Number(format, symbols,
                                        VeveDaroZoz_Format_Number(format, symbols, text));
}
