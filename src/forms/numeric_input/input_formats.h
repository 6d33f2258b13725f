#pragma once

// The input types of the numeric input control and the short format texts that configure them.

#include <QString>
#include <QtGlobal>

// Values beyond Date are kept as given and handled like free text.
enum class Input_Type : quint8 { Free_Text = 0, Limited_Chars = 1, Number = 2, Date = 3 };

// The types whose rules decide every character that goes in.
inline bool Is_Filtered(Input_Type type) {
    return type == Input_Type::Limited_Chars || type == Input_Type::Number ||
           type == Input_Type::Date;
}

struct Number_Format {
    quint8 IntDigits = 0; // most digits before the point
    quint8 Decimals = 0;  // digits after the point
    bool AllowMinus = false;
    bool DecimalPoint = false; // exactly when Decimals > 0
    bool Thousands = false;
    bool Currency = false;
};

struct Chars_Format {
    quint8 MaxLength = 0; // 0: no limit
    QString ExcludedChars;
};

enum class Date_Order : quint8 { Year_Month_Day = 0, Day_Month_Year = 1, Month_Day_Year = 2 };

// "8 4 YYNNN": integer digits and decimals in two characters each, then the flags for the point,
// the minus sign, thousands grouping and the currency symbol; only "Y" sets a flag.
Number_Format Read_Number_Format(QStringView format);

// The limit in characters 1 to 10, the refused characters from 11 on.
Chars_Format Read_Chars_Format(QStringView format);

// "YYYYMMDD", "DDMMYYYY" or "MMDDYYYY" in any case; anything else is year-month-day.
Date_Order Read_Date_Order(QStringView format);
