/*
 * Turns the text of the date edits into numbers and decides whether six such numbers name a real
 * date and time. The check normalises a copy of the parts by carrying and compares it with what
 * was entered: a part that changed was wrong. Parts that pass are then held against their lower
 * limits, and only then is the date converted.
 */
#include "maintenance/identity_entry.h"

#include "platform/dates.h"
#include "platform/leading_number.h"

#include <QDate>

#include <array>
#include <cmath>
#include <limits>

namespace {

constexpr qint64 First_Year = 100;
constexpr qint64 Last_Year = 9999;

// second, minute, hour, day, month, year
using Parts = std::array<qint64, 6>;

// A part above its limit falls back to its lowest value and adds one to the next, whatever the
// excess. Working upwards lets a carry run on: 31.12.2023 23:59:60 becomes 01.01.2024 00:00:00.
// Parts below their range pass unchanged and are left to In_Range.
Parts Normalised(const Entered_Date& entered) {
    qint64 year = entered.year, month = entered.month, day = entered.day, hour = entered.hour,
           minute = entered.minute, second = entered.second;
    if (second > 59) {
        second = 0;
        ++minute;
    }
    if (minute > 59) {
        minute = 0;
        ++hour;
    }
    if (hour > 23) {
        hour = 0;
        ++day;
    }
    if (day > 31) {
        day = 1;
        ++month;
    }
    if (month > 12) {
        month = 1;
        ++year;
    }
    // The platform's conversion carries 31 April into 1 May.
    if (month >= 1 && month <= 12 && year >= First_Year && year <= Last_Year) {
        const qint64 month_days =
            QDate(static_cast<int>(year), static_cast<int>(month), 1).daysInMonth();
        // For 30 February 2023 the month has 28 days, so the day becomes 2 and the month March.
        if (day > month_days) {
            day -= month_days;
            if (++month > 12) {
                month = 1;
                ++year;
            }
        }
    }
    return {second, minute, hour, day, month, year};
}

// Upper limits are tested for the year alone, since the carry has already changed any other part
// that was too high.
bool In_Range(Date_Part part, qint64 value) {
    switch (part) {
    case Date_Part::Second:
    case Date_Part::Minute:
    case Date_Part::Hour:
        return value >= 0;
    case Date_Part::Day:
    case Date_Part::Month:
        return value >= 1;
    case Date_Part::Year:
        return value >= First_Year && value <= Last_Year;
    }
    return false;
}

} // namespace

qint32 Entered_Number(QStringView text) {
    const double value = std::nearbyint(Leading_Number(text));
    // The limits are tested before the cast, because converting a double outside the 32-bit range
    // is undefined.
    if (value <= std::numeric_limits<qint32>::min())
        return std::numeric_limits<qint32>::min();
    if (value >= std::numeric_limits<qint32>::max())
        return std::numeric_limits<qint32>::max();
    return static_cast<qint32>(value);
}

Date_Check Check_Entered_Date(const Entered_Date& entered) {
    const Parts given{entered.second, entered.minute, entered.hour,
                      entered.day,    entered.month,  entered.year};
    const Parts kept = Normalised(entered);
    // The index doubles as Date_Part, so Parts must keep the order of that enum. With 60 seconds
    // the minute changes too, but the second is met first and reported.
    for (std::size_t i = 0; i < given.size(); ++i)
        if (kept[i] != given[i])
            return {static_cast<Date_Part>(i)};
    for (std::size_t i = 0; i < given.size(); ++i)
        if (!In_Range(static_cast<Date_Part>(i), given[i]))
            return {static_cast<Date_Part>(i)};
    return {std::nullopt, Date_Serial_Time(entered.year, entered.month, entered.day, entered.hour,
                                           entered.minute, entered.second)};
}
