#pragma once

// OLE dates (days since 1899-12-30, the fraction the time of day), calendar parts and logger
// seconds. Everything is local wall-clock time: no time zone and no daylight saving anywhere.

#include "platform/service.h"

#include <QString>
#include <QtGlobal>
#include <functional>

// The platform's 16-bit calendar record. Day of week and milliseconds are written as 0 and
// ignored when read.
struct Calendar_Record {
    quint16 Year = 0;
    quint16 Month = 0;
    quint16 Day_Of_Week = 0;
    quint16 Day = 0;
    quint16 Hour = 0;
    quint16 Minute = 0;
    quint16 Second = 0;
    quint16 Milliseconds = 0;
};

// False, leaving date unchanged, for anything outside years 100 to 9999 or not a real day and
// time of day (31 April, hour 24, second 60).
bool Calendar_To_Ole_Date(const Calendar_Record& record, double& date);
// Rounds to the nearest second, carrying into the date. Before 1899-12-30 the fraction counts
// forward from the day: -1.25 is 1899-12-29 06:00. False, leaving record unchanged, when the
// rounded date lies outside years 100 to 9999.
bool Ole_Date_To_Calendar(double date, Calendar_Record& record);

// Set by Init_Unix_Epoch at start-up.
extern double Unix_Epoch; // OLE date of 1970-01-01 00:00:00
extern double One_Second; // 1/86400

// 0.0 when the platform refuses the parts.
double Date_Serial_Time(qint32 year, qint32 month, qint32 day, qint32 hour, qint32 minute,
                        qint32 second);
// One carry pass from the second upwards before the conversion; excess is dropped.
double Date_Serial_Norm(qint32 year, qint32 month, qint32 day, qint32 hour, qint32 minute,
                        qint32 second);
double Date_Serial(qint32 year, qint32 month, qint32 day);

// Parts of the date rounded to the nearest second; 0 for a date the platform refuses.
qint32 Date_Year(double date);
qint32 Date_Month(double date);
qint32 Date_Day(double date);
qint32 Date_Hour(double date);
qint32 Date_Minute(double date);
qint32 Date_Second(double date);

// Local wall clock, whole seconds.
double Date_Now();

// Tests replace the clock to run paced loops fast or to set it back; while it is empty the real
// clock counts.
using Date_Source_Fn = std::function<double()>;
Service<Date_Source_Fn>& Date_Source();

void Init_Unix_Epoch();
// Low 32 bits of the rounded (half-even) count of seconds since 1970-01-01 00:00:00.
qint32 Date_To_Unix(double date);
double Unix_To_Date(quint32 seconds);

// Upper-cases the mask and replaces YYYY, YY, MM, DD, HH, NN and SS.
QString Format_Date(double date, const QString& mask);
// As Format_Date, but midnight is 24:00:00 of the day that ends.
QString Format_Date24(double date, const QString& mask);

double Date_Trunc_Minute(double date);
