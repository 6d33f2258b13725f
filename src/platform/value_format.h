#pragma once

// What a logger reports, as the user reads it. Pure but for the language: they read nothing but
// their arguments, Current_Language and, for the critical errors, the language file.

#include <QString>
#include <QtGlobal>

// Values above 99999900 are the logger's status codes in place of a value. flag: 1 when the text
// is a status name (every code but "OK"), 0 for a number. A number is rounded half to even to
// 0 to 6 decimals (1 for any other count) and written with a point, never as "-0".
QString Messwert_Format(double value, qint32 decimals, qint32& flag);

// The names of the set bits in ascending order, each followed by five blanks.
QString Status_Format(qint32 status);

// 255 no critical error, 0 no answer.
QString Critical_Error_Text(qint32 code);
