#pragma once

#include <QString>

// The plain number-to-text conversion of messages and debug lines: a number of 0 or more gets one
// leading blank, a negative one its minus sign.
inline QString Str(long long value) {
    return value < 0 ? QString::number(value) : QLatin1Char(' ') + QString::number(value);
}
