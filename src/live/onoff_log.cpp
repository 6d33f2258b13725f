/*
 * Joins times, cycle numbers and value texts into log lines, with Zone_Separator padding the first
 * column and Five_Digits writing the numbers, and tests a polled value against fixed limits.
 */
#include "live/onoff_log.h"

#include <cmath>

namespace {

constexpr int Zone_Width = 14;
constexpr double Status_Codes_From = 99999900;
constexpr double Expected_Value = -4;
constexpr float Tolerance = 0.01F;

} // namespace

QString Zone_Separator(const QString& line) {
    // A time of 8 characters gets 6 blanks, a number of 5 gets 9, so at least one blank follows.
    return line + QString(Zone_Width - line.size() % Zone_Width, QLatin1Char(' '));
}

QString Five_Digits(qint32 number) {
    // Widened to 64 bits first, since the magnitude of the lowest qint32 does not fit in 32. The
    // sign stands outside the five digits: -7 gives -00007.
    const QString digits = QString::number(std::abs(static_cast<qint64>(number)));
    return (number < 0 ? QStringLiteral("-") : QString()) +
           digits.rightJustified(5, QLatin1Char('0'));
}

QString Switch_On_Line(const QString& time, qint32 cycle) {
    return Zone_Separator(time) + Five_Digits(cycle);
}

QString Switch_On_Failure_Line(qint32 cycle) {
    return Zone_Separator(Five_Digits(cycle)) + QStringLiteral("Fehler ALL3075 ON");
}

QString Values_Line(const QString& station_time, const QStringList& texts) {
    QString line = station_time;
    for (const QString& text : texts)
        line += QLatin1Char(' ') + text;
    return line;
}

QString Error_Line(qint32 error_cycles) {
    return QStringLiteral("Fehler !!!!!   ") + Five_Digits(error_cycles);
}

QString Switch_Off_Line(const QString& time) {
    return Zone_Separator(time) + QStringLiteral("ALL3075 OFF");
}

QString Switch_Off_Failure_Line(qint32 cycle) {
    return Zone_Separator(Five_Digits(cycle)) + QStringLiteral("Fehler ALL3075 OFF");
}

// A reading of -4.005 is good; -4.02 and 99999900 are bad.
bool Poll_Is_Bad(double first_value) {
    // Written so that a value that is no number is bad as well.
    return first_value >= Status_Codes_From ||
           !(std::fabs(first_value - Expected_Value) <= static_cast<double>(Tolerance));
}
