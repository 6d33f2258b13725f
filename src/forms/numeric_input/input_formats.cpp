#include "forms/numeric_input/input_formats.h"

#include <array>

namespace {
// Blanks count for nothing ("8 " is 8); reading stops at the first other non-digit. The fields
// are 8 bits wide, so only the remainder modulo 256 is kept.
quint8 Field_Number(QStringView format, qsizetype position, qsizetype width) {
    unsigned value = 0;
    for (const QChar c : format.mid(position, width)) {
        if (c == u' ')
            continue;
        if (c < u'0' || c > u'9')
            break;
        value = (value * 10 + (c.unicode() - u'0')) % 256;
    }
    return static_cast<quint8>(value);
}

bool Flag(QStringView format, qsizetype position) {
    return position < format.size() && format[position] == u'Y';
}

struct Date_Text {
    const char16_t* text;
    Date_Order order;
};

constexpr std::array Date_Texts{
    Date_Text{u"YYYYMMDD", Date_Order::Year_Month_Day},
    Date_Text{u"DDMMYYYY", Date_Order::Day_Month_Year},
    Date_Text{u"MMDDYYYY", Date_Order::Month_Day_Year},
};
} // namespace

Number_Format Read_Number_Format(QStringView format) {
    Number_Format number;
    number.IntDigits = Field_Number(format, 0, 2);
    number.Decimals = Field_Number(format, 2, 2);
    number.AllowMinus = Flag(format, 5);
    number.Thousands = Flag(format, 6);
    number.Currency = Flag(format, 7);
    // Position 5 is read by the format but the decimals decide.
    number.DecimalPoint = number.Decimals > 0;
    return number;
}

Chars_Format Read_Chars_Format(QStringView format) {
    return {Field_Number(format, 0, 10), format.mid(10).toString()};
}

Date_Order Read_Date_Order(QStringView format) {
    const QString upper = format.toString().toUpper();
    for (const Date_Text& entry : Date_Texts)
        if (upper == QStringView(entry.text))
            return entry.order;
    return Date_Order::Year_Month_Day;
}
