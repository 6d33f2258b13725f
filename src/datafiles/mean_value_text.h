#pragma once

#include <QChar>
#include <QString>
#include <QtGlobal>

// A value of a mean-value CSV line: the double's exact value rounded to decimals places (taken as
// unsigned, at most 18) with ties to even, then written in the shortest form of at most 15
// significant digits: no trailing zeros, no leading zero before the point (.5), no sign for 0,
// and an exponent (1E+16, 1.5E-16) beyond 15 places either side of the point.
QString Mean_Value_Text(double value, qint32 decimals, QChar decimal_sign = QLatin1Char('.'));
// The same text appended to line, for lines of many values.
void Append_Mean_Value_Text(QString& line, double value, qint32 decimals,
                            QChar decimal_sign = QLatin1Char('.'));
