#pragma once

// The lines of the on/off test's log and the judgement of one poll; nothing here touches a file,
// a window or the clock.

#include <QString>
#include <QStringList>

// Blanks after line up to the next multiple of 14 characters; a full 14 on a multiple.
QString Zone_Separator(const QString& line);

// At least five digits, leading zeros: 00007, 123456.
QString Five_Digits(qint32 number);

// time: the PC's local time as hh:mm:ss; station_time: the values' time as HH.NN.SS.
QString Switch_On_Line(const QString& time, qint32 cycle);
QString Switch_On_Failure_Line(qint32 cycle);
QString Values_Line(const QString& station_time, const QStringList& texts);
QString Error_Line(qint32 error_cycles);
QString Switch_Off_Line(const QString& time);
QString Switch_Off_Failure_Line(qint32 cycle);

// The station's first used channel must read -4 within 0.01 (the single-precision constant);
// a status code is bad, "OK" too.
bool Poll_Is_Bad(double first_value);
