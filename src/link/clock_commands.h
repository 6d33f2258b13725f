#pragma once

// The logger's clock, its station number, and how times travel: a SNAP time is 4 bytes, the
// unsigned little-endian seconds since 1970-01-01 00:00:00 local time. The logger runs on the
// PC's local time, so no zone or daylight saving is applied anywhere.

#include <QByteArray>
#include <QtGlobal>

struct KVKommunikationsStruktur;

// The low 32 bits of Date_To_Unix(date), which rounds to the nearest second.
QByteArray Date_To_SNAP_Time(const double& date);
// The first 4 bytes; missing ones count as 0.
double SNAP_Time_To_Date(const QByteArray& time);

// Sets the clock to target as of the call, the time spent since added at every try, and reads
// it back: 1 when it shows that time within 3 s (10 s over a modem), 0 after the last try, 1211
// when the modem found no connection. A stop ends it before a try; over TCP a try it meets runs
// to its end (read-back included) and its waits dispatch window messages.
qint32 DX_SetClock(KVKommunikationsStruktur& link, const double& target);
// 1 with the logger's clock, else 0 and time unchanged.
qint32 DX_GetClock(KVKommunikationsStruktur& link, double& time);
// Asks at address 0 and takes a reply from any source: 1 with the number of the station block
// that came back, else 0. Address stays 0; a caller going on sets it to the number.
qint32 DX_Get_StationsNummer(KVKommunikationsStruktur& link, qint32& number);

// The logger time of a mean value moved up to the next full interval (2, 3, 5, 6, 10, 15, 20, 30
// or 60 minutes); the seconds stay. Any other interval leaves it as it is.
double DX_ClockDate_MW(qint32 seconds, qint32 interval);
