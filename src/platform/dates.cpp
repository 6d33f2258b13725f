/*
 * Converts between calendar parts, OLE dates and Unix seconds, and formats dates through masks.
 * Calendar_To_Ole_Date and Ole_Date_To_Calendar hold the range checks; the serial functions and
 * the part getters reach them through Serial and Parts, which turn a refusal into zeros. The Unix
 * conversions rest on the two globals Unix_Epoch and One_Second, which Init_Unix_Epoch sets again.
 */
#include "platform/dates.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <cmath>

// Init_Unix_Epoch writes the same values; holding them from the start spares code that runs
// without the shell's start-up a division by zero.
double Unix_Epoch = 25569.0;
double One_Second = 1.0 / 86400;

namespace {
constexpr qint32 Seconds_Per_Day = 86400;
// Whole OLE days of 0100-01-01 and 9999-12-31.
constexpr double First_Day = -657434.0;
constexpr double Last_Day = 2958465.0;

QDate Ole_Day_Zero() {
    return QDate(1899, 12, 30);
}

// The casts keep the low 16 bits, so a part of -1 becomes 65535 and is refused. A refusal leaves
// 0.0, which is also the valid serial of 1899-12-30 00:00.
double Serial(qint64 year, qint64 month, qint64 day, qint64 hour, qint64 minute, qint64 second) {
    Calendar_Record record;
    record.Year = static_cast<quint16>(year);
    record.Month = static_cast<quint16>(month);
    record.Day = static_cast<quint16>(day);
    record.Hour = static_cast<quint16>(hour);
    record.Minute = static_cast<quint16>(minute);
    record.Second = static_cast<quint16>(second);
    double date = 0.0;
    Calendar_To_Ole_Date(record, date);
    return date;
}

Calendar_Record Parts(double date) {
    Calendar_Record record;
    Ole_Date_To_Calendar(date, record);
    return record;
}

QString Digits(int value, int width) {
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

// Hour, minute and second come as text so that Format_Date24 can pass "24", which no calendar
// record holds.
QString Fill_Mask(const QString& mask, const Calendar_Record& parts, const QString& hour,
                  const QString& minute, const QString& second) {
    // Character by character, so that no letter grows into two (ß stays ß, never SS).
    QString text = mask;
    for (QChar& c : text)
        c = c.toUpper();
    const QString year = Digits(parts.Year, 4);
    // YYYY has to go before YY, which would otherwise match twice in it and turn 2023 into 2323.
    // The inserted digits cannot match a later pattern.
    text.replace(QStringLiteral("YYYY"), year);
    text.replace(QStringLiteral("YY"), year.right(2));
    text.replace(QStringLiteral("MM"), Digits(parts.Month, 2));
    text.replace(QStringLiteral("DD"), Digits(parts.Day, 2));
    text.replace(QStringLiteral("HH"), hour);
    text.replace(QStringLiteral("NN"), minute);
    text.replace(QStringLiteral("SS"), second);
    return text;
}
} // namespace

bool Calendar_To_Ole_Date(const Calendar_Record& record, double& date) {
    if (record.Year < 100 || record.Year > 9999 || record.Hour > 23 || record.Minute > 59 ||
        record.Second > 59 || !QDate::isValid(record.Year, record.Month, record.Day))
        return false;
    const qint64 days = Ole_Day_Zero().daysTo(QDate(record.Year, record.Month, record.Day));
    const double time = (record.Hour * 3600 + record.Minute * 60 + record.Second) /
                        static_cast<double>(Seconds_Per_Day);
    // Before day zero the time is subtracted: 1899-12-29 06:00 is day -1 and 0.25, so -1.25.
    // Adding it would give -0.75, which reads back as 1899-12-30 18:00.
    date = days < 0 ? static_cast<double>(days) - time : static_cast<double>(days) + time;
    return true;
}

bool Ole_Date_To_Calendar(double date, Calendar_Record& record) {
    // Also keeps NaN and the infinities away from the integer conversions below.
    if (!(date > First_Day - 1 && date < Last_Day + 1))
        return false;
    // Truncating towards zero keeps -1.25 on day -1; rounding down would put it on day -2.
    const double whole = std::trunc(date);
    qint64 days = static_cast<qint64>(whole);
    qint64 seconds = static_cast<qint64>(std::round(std::fabs(date - whole) * Seconds_Per_Day));
    // A time less than half a second before midnight rounds to 86400, which would give hour 24.
    // For 1.999999 the product is 86399.91, so the result is day 2, 00:00:00.
    if (seconds == Seconds_Per_Day) {
        ++days;
        seconds = 0;
    }
    const QDate day = Ole_Day_Zero().addDays(days);
    // The carry can leave the range after the first check: 2958465.999999 rounds into year 10000
    // and is refused here.
    if (day.year() < 100 || day.year() > 9999)
        return false;
    record = Calendar_Record();
    record.Year = static_cast<quint16>(day.year());
    record.Month = static_cast<quint16>(day.month());
    record.Day = static_cast<quint16>(day.day());
    record.Hour = static_cast<quint16>(seconds / 3600);
    record.Minute = static_cast<quint16>(seconds / 60 % 60);
    record.Second = static_cast<quint16>(seconds % 60);
    return true;
}

double Date_Serial_Time(qint32 year, qint32 month, qint32 day, qint32 hour, qint32 minute,
                        qint32 second) {
    return Serial(year, month, day, hour, minute, second);
}

double Date_Serial_Norm(qint32 year, qint32 month, qint32 day, qint32 hour, qint32 minute,
                        qint32 second) {
    // 64 bits leave room for the increments even at the largest qint32. Each carry can set off the
    // next: 2023-12-31 23:59:60 runs through all five steps to 2024-01-01 00:00:00.
    qint64 y = year, mo = month, d = day, h = hour, mi = minute, s = second;
    if (s > 59) {
        s = 0;
        ++mi;
    }
    if (mi > 59) {
        mi = 0;
        ++h;
    }
    if (h > 23) {
        h = 0;
        ++d;
    }
    if (d > 31) {
        d = 1;
        ++mo;
    }
    if (mo > 12) {
        mo = 1;
        ++y;
    }
    return Serial(y, mo, d, h, mi, s);
}

double Date_Serial(qint32 year, qint32 month, qint32 day) {
    return Serial(year, month, day, 0, 0, 0);
}

// Each part getter converts and rounds the whole date, so the parts agree with each other: just
// before midnight Date_Hour may give 0 while Date_Day already gives the next day.
qint32 Date_Year(double date) {
    return Parts(date).Year;
}

qint32 Date_Month(double date) {
    return Parts(date).Month;
}

qint32 Date_Day(double date) {
    return Parts(date).Day;
}

qint32 Date_Hour(double date) {
    return Parts(date).Hour;
}

qint32 Date_Minute(double date) {
    return Parts(date).Minute;
}

qint32 Date_Second(double date) {
    return Parts(date).Second;
}

Service<Date_Source_Fn>& Date_Source() {
    static Service<Date_Source_Fn> service;
    return service;
}

double Date_Now() {
    // A replaced clock's value is returned as it is, without rounding to whole seconds.
    if (const Date_Source_Fn source = Date_Source().get())
        return source();
    // Day and time come from a single reading; with two, midnight between them could pair the old
    // day with the new time.
    const QDateTime now = QDateTime::currentDateTime();
    const QDate day = now.date();
    const QTime time = now.time();
    return Serial(day.year(), day.month(), day.day(), time.hour(), time.minute(), time.second());
}

void Init_Unix_Epoch() {
    Unix_Epoch = Date_Serial_Time(1970, 1, 1, 0, 0, 0);
    One_Second = 1.0 / 86400;
}

qint32 Date_To_Unix(double date) {
    const double count = std::nearbyint((date - Unix_Epoch) / One_Second);
    // A NaN date, or One_Second at zero, gives a count that fmod and the integer conversion below
    // cannot handle.
    if (!std::isfinite(count))
        return 0;
    // The low 32 bits of any whole double, without an out-of-range integer conversion.
    constexpr double Range = 4294967296.0;
    // The remainder takes the sign of count, so negatives are lifted by one range: -1 becomes
    // 4294967295, which the casts turn back into -1.
    double low = std::fmod(count, Range);
    if (low < 0)
        low += Range;
    return static_cast<qint32>(static_cast<quint32>(low));
}

// Seconds are unsigned here, so a count that Date_To_Unix returned as negative because it passed
// 2147483647 still gives its date.
double Unix_To_Date(quint32 seconds) {
    return seconds * One_Second + Unix_Epoch;
}

QString Format_Date(double date, const QString& mask) {
    const Calendar_Record parts = Parts(date);
    return Fill_Mask(mask, parts, Digits(parts.Hour, 2), Digits(parts.Minute, 2),
                     Digits(parts.Second, 2));
}

QString Format_Date24(double date, const QString& mask) {
    if (std::fmod(date, 1.0) != 0.0)
        return Format_Date(date, mask);
    // Going back one day names the day that ends: 45292.0, 2024-01-01 00:00, is written as
    // 2023-12-31 24:00:00.
    return Fill_Mask(mask, Parts(date - 1), QStringLiteral("24"), QStringLiteral("00"),
                     QStringLiteral("00"));
}

double Date_Trunc_Minute(double date) {
    // For a date outside the supported years Date_Second gives 0, so the date comes back
    // unchanged.
    return date - Date_Second(date) * (1.0 / Seconds_Per_Day);
}
