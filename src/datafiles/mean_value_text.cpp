#include "datafiles/mean_value_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace {

constexpr quint32 Most_Decimals = 18;
constexpr int Significant_Digits = 15;
// Room for the integral digits of the largest double and the decimals.
constexpr std::size_t Fixed_Room = 400;
// Sign, 15 digits, point, and up to 15 zeros after it or an exponent.
constexpr std::size_t Text_Room = 48;

// Below this a product's nearest whole number and its distance are exact doubles.
constexpr double Exact_Whole_Limit = 4503599627370496.0; // 2^52
constexpr std::array<double, Most_Decimals + 1> Powers_Of_Ten = {
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8, 1e9,
    1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18};

// a × b − product exactly, for factors and a product well inside the double range: each factor
// split into two halves of 26 bits, whose products and sums are all exact (Dekker). Measured
// faster here than the library's fused multiply-add.
double Product_Error(double a, double b, double product) {
    constexpr double Splitter = 134217729.0; // 2^27 + 1
    const double ca = Splitter * a;
    const double a_high = ca - (ca - a);
    const double a_low = a - a_high;
    const double cb = Splitter * b;
    const double b_high = cb - (cb - b);
    const double b_low = b - b_high;
    return ((a_high * b_high - product) + a_high * b_low + a_low * b_high) + a_low * b_low;
}

// The exact value rounded to the decimals, as the nearest double. Where the scaled value stays
// below 2^52 the product's rounding error is found exactly, which decides the ties that the
// rounded product would hide; elsewhere the exact decimal text is rounded and read back.
double Rounded(double value, quint32 decimals) {
    const double scale = Powers_Of_Ten[decimals];
    const double product = value * scale;
    if (std::fabs(product) < Exact_Whole_Limit) {
        const double error = Product_Error(value, scale, product);
        double whole = std::nearbyint(product);
        if (std::fabs(product - whole) == 0.5 && error != 0)
            whole = error > 0 ? product + 0.5 : product - 0.5;
        return whole / scale;
    }
    std::array<char, Fixed_Room> text{};
    const auto written = std::to_chars(text.data(), text.data() + text.size(), value,
                                       std::chars_format::fixed, static_cast<int>(decimals));
    if (written.ec != std::errc())
        return value;
    double rounded = value;
    std::from_chars(text.data(), written.ptr, rounded, std::chars_format::fixed);
    return rounded;
}

struct Digits {
    std::array<char, 17> digits{}; // significant digits, no trailing zeros
    std::size_t count = 0;
    int exponent = 0; // of the first digit
};

// d.ddde+XX as to_chars writes it.
Digits Read_Scientific(const char* first, const char* last) {
    Digits result;
    const char* e = std::find(first, last, 'e');
    for (const char* c = first; c != e; ++c) {
        if (*c != '.' && result.count < result.digits.size())
            result.digits[result.count++] = *c;
    }
    while (result.count > 1 && result.digits[result.count - 1] == '0')
        --result.count;
    if (e != last)
        std::from_chars(e + (e[1] == '+' ? 2 : 1), last, result.exponent);
    return result;
}

// The magnitude to 15 significant digits. When its shortest exact form has no more digits, that
// form is the rounding too: it lies within half a unit of the last place of the double.
Digits Significant(double magnitude) {
    std::array<char, 32> text{};
    const auto shortest = std::to_chars(text.data(), text.data() + text.size(), magnitude,
                                        std::chars_format::scientific);
    Digits digits = Read_Scientific(text.data(), shortest.ptr);
    if (digits.count <= static_cast<std::size_t>(Significant_Digits))
        return digits;
    const auto rounded = std::to_chars(text.data(), text.data() + text.size(), magnitude,
                                       std::chars_format::scientific, Significant_Digits - 1);
    return Read_Scientific(text.data(), rounded.ptr);
}

const char* Not_A_Number(double value) {
    if (std::isnan(value))
        return "NaN";
    return value < 0 ? "-Inf" : "Inf";
}

// The text is built in one buffer: a record's line takes up to 180 of them.
class Text {
public:
    void Add(char c) { text_[size_++] = c; }
    void Add(const char* from, std::size_t count) {
        std::copy_n(from, count, text_.data() + size_);
        size_ += count;
    }
    void Add_Zeros(std::size_t count) {
        std::fill_n(text_.data() + size_, count, '0');
        size_ += count;
    }
    void Add_Number(int number) {
        const auto written =
            std::to_chars(text_.data() + size_, text_.data() + text_.size(), number);
        size_ = static_cast<std::size_t>(written.ptr - text_.data());
    }
    QLatin1String View() const {
        return QLatin1String(text_.data(), static_cast<qsizetype>(size_));
    }

private:
    std::array<char, Text_Room> text_{};
    std::size_t size_ = 0;
};

void Write_Value(Text& text, double value, qint32 decimals, QChar decimal_sign) {
    if (!std::isfinite(value)) {
        const char* name = Not_A_Number(value);
        text.Add(name, std::strlen(name));
        return;
    }
    const double rounded = Rounded(value, std::min(static_cast<quint32>(decimals), Most_Decimals));
    if (rounded == 0) {
        text.Add('0');
        return;
    }

    const Digits significant = Significant(std::fabs(rounded));
    const auto& digits = significant.digits;
    const std::size_t count = significant.count;
    const int exponent = significant.exponent;
    const int places = static_cast<int>(count) - 1 - exponent;
    const char point = static_cast<char>(decimal_sign.toLatin1());

    if (rounded < 0)
        text.Add('-');
    if (exponent >= Significant_Digits || places > Significant_Digits) {
        text.Add(digits[0]);
        if (count > 1) {
            text.Add(point);
            text.Add(digits.data() + 1, count - 1);
        }
        text.Add('E');
        text.Add(exponent < 0 ? '-' : '+');
        text.Add_Number(std::abs(exponent));
    } else if (exponent < 0) {
        text.Add(point);
        text.Add_Zeros(static_cast<std::size_t>(-exponent - 1));
        text.Add(digits.data(), count);
    } else {
        const auto whole = static_cast<std::size_t>(exponent) + 1;
        if (count <= whole) {
            text.Add(digits.data(), count);
            text.Add_Zeros(whole - count);
        } else {
            text.Add(digits.data(), whole);
            text.Add(point);
            text.Add(digits.data() + whole, count - whole);
        }
    }
}

} // namespace

QString Mean_Value_Text(double value, qint32 decimals, QChar decimal_sign) {
    Text text;
    Write_Value(text, value, decimals, decimal_sign);
    return text.View();
}

void Append_Mean_Value_Text(QString& line, double value, qint32 decimals, QChar decimal_sign) {
    Text text;
    Write_Value(text, value, decimals, decimal_sign);
    line += text.View();
}
