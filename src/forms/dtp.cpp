/*
 * Converts between dates held as double and the date and time parts of a picker. Both setters go
 * through Show, which ignores invalid parts; both getters build the number from the picker's parts
 * and give 0.0 for a null picker.
 */
#include "forms/dtp.h"

#include "platform/dates.h"

#include <QDateTime>
#include <QDateTimeEdit>

namespace {
// Wall-clock values: no time zone, so no day lacks an hour.
void Show(QDateTimeEdit* picker, const QDate& date, const QTime& time) {
    if (!picker || !date.isValid() || !time.isValid())
        return;
    // Set before the value and equal to the value's own spec, so no conversion shifts the hours.
    picker->setTimeSpec(Qt::UTC);
    picker->setDateTime(QDateTime(date, time, Qt::UTC));
}

QDate Day_Of(double date) {
    // Numbers that make no real day give an invalid QDate, which Show then ignores.
    return QDate(Date_Year(date), Date_Month(date), Date_Day(date));
}
} // namespace

void DTP_Set_Date(QDateTimeEdit* picker, double date) {
    Show(picker, Day_Of(date), QTime(0, 0, 0));
}

void DTP_Set_DateTime(QDateTimeEdit* picker, double date) {
    Show(picker, Day_Of(date), QTime(Date_Hour(date), Date_Minute(date), Date_Second(date)));
}

double DTP_Get_Date(const QDateTimeEdit* picker) {
    if (!picker)
        return 0.0;
    const QDate day = picker->date();
    return Date_Serial(day.year(), day.month(), day.day());
}

double DTP_Get_DateTime(const QDateTimeEdit* picker) {
    if (!picker)
        return 0.0;
    const QDateTime value = picker->dateTime();
    const QDate day = value.date();
    const QTime time = value.time();
    return Date_Serial_Time(day.year(), day.month(), day.day(), time.hour(), time.minute(),
                            time.second());
}
