#pragma once

// The texts of the number type: the value formatting that a set text and a left field go through,
// and the character rules that every keystroke goes through. Pure functions.

#include "forms/numeric_input/input_formats.h"
#include "forms/numeric_input/user_locale.h"

#include <QLocale>
#include <QString>

inline constexpr QChar Number_Point = u'.';
inline constexpr QChar Number_Minus = u'-';
inline constexpr QChar Number_Separator = u'\'';

inline bool Is_Number_Digit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// The digits and points of a text, in order.
QString Number_Digits_And_Points(QStringView text);

// The symbols of the enabled features only: empty where the format leaves the feature off.
struct Number_Symbols {
    QString minus;
    QString separator;
    QString currency;
};

// The currency symbol is the user's locale's (not the program language's), "$" where it has none.
Number_Symbols VeveDaroZoz_Locale_Symbols(const Number_Format& format,
                                          const QLocale& locale = User_Locale());

// The value rounded half to even to the decimals and written with the configured decimals; a
// minus anywhere in the text goes in front, then the currency symbol. "12,5" gives "125.00": a
// comma is no decimal point here.
QString VeveDaroZoz_Format_Number(const Number_Format& format, const Number_Symbols& symbols,
                                  QStringView text);

// What typing may leave: a comma read as the point, surplus integer digits dropped, the fraction
// cut to the decimals, then grouping and prefixes.
QString VeveDaroZoz_Normalize_Number(const Number_Format& format, const Number_Symbols& symbols,
                                     QStringView text);

// kept holds digits and at most one point; minus and currency say whether the text held them.
QString VeveDaroZoz_Group_Thousands(const Number_Format& format, const Number_Symbols& symbols,
                                    const QString& kept, bool minus, bool currency);

// A text set by program: formatted, then normalised.
QString VeveDaroZoz_Number_SetText(const Number_Format& format, const Number_Symbols& symbols,
                                   QStringView text);
