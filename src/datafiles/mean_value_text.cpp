#include "datafiles/mean_value_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>
#include <system_error>

namespace {

constexpr quint32 Most_Decimals = 18;
constexpr int Significant_Digits = 15;
// Room for the integral digits of the largest double and the decimals.
constexpr std::size_t Fixed_Room = 400;

// The exact value rounded to the decimals, read back as the nearest double.
double Rounded(double value, quint32 decimals) {
    std::array<char, Fixed_Room> text{};
    const auto written = std::to_chars(text.data(), text.data() + text.size(), value,
                                       std::chars_format::fixed, static_cast<int>(decimals));
    if (written.ec != std::errc())
        return value;
    double rounded = value;
    std::from_chars(text.data(), written.ptr, rounded, std::chars_format::fixed);
    return rounded;
}

QString Not_A_Number(double value) {
    if (std::isnan(value))
        return QStringLiteral("NaN");
    return value < 0 ? QStringLiteral("-Inf") : QStringLiteral("Inf");
}

} // namespace

QString Mean_Value_Text(double value, qint32 decimals, QChar decimal_sign) {
    if (!std::isfinite(value))
        return Not_A_Number(value);
    const double rounded = Rounded(value, std::min(static_cast<quint32>(decimals), Most_Decimals));
    if (rounded == 0)
        return QStringLiteral("0");

    // d.dddddddddddddde+XX: the 15 significant digits and the exponent.
    std::array<char, 32> text{};
    const auto written = std::to_chars(text.data(), text.data() + text.size(), std::fabs(rounded),
                                       std::chars_format::scientific, Significant_Digits - 1);
    const std::string_view scientific(text.data(),
                                      static_cast<std::size_t>(written.ptr - text.data()));
    const std::size_t e = scientific.find('e');
    std::string digits;
    for (const char c : scientific.substr(0, e)) {
        if (c != '.')
            digits += c;
    }
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    const int exponent = std::atoi(std::string(scientific.substr(e + 1)).c_str());
    const int places = static_cast<int>(digits.size()) - 1 - exponent;

    QString result = rounded < 0 ? QStringLiteral("-") : QString();
    if (exponent >= Significant_Digits || places > Significant_Digits) {
        result += QLatin1Char(digits.front());
        if (digits.size() > 1)
            result += decimal_sign + QString::fromLatin1(digits.substr(1));
        result += exponent < 0 ? QStringLiteral("E-") : QStringLiteral("E+");
        result += QString::number(std::abs(exponent));
        return result;
    }
    if (exponent < 0) {
        result +=
            decimal_sign + QString(-exponent - 1, QLatin1Char('0')) + QString::fromLatin1(digits);
        return result;
    }
    const std::size_t whole = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() <= whole)
        return result + QString::fromLatin1(digits) +
               QString(static_cast<qsizetype>(whole - digits.size()), QLatin1Char('0'));
    return result + QString::fromLatin1(digits.substr(0, whole)) + decimal_sign +
           QString::fromLatin1(digits.substr(whole));
}
