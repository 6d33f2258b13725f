#pragma once

// The commissioning date as the identity dialog takes it from six edits, and which edit holds a
// part that is no real date or time.

#include <QStringView>
#include <QtGlobal>

#include <optional>

// In the order the parts are checked.
enum class Date_Part { Second, Minute, Hour, Day, Month, Year };

struct Entered_Date {
    qint32 year = 0;
    qint32 month = 0;
    qint32 day = 0;
    qint32 hour = 0;
    qint32 minute = 0;
    qint32 second = 0;
};

// An edit's leading number, rounded half to even and held to the 32-bit range.
qint32 Entered_Number(QStringView text);

struct Date_Check {
    std::optional<Date_Part> wrong; // unset: every part names a real date and time
    double date = 0;                // the OLE date when no part is wrong
};

// A part above its range carries into the next part once, as Date_Serial_Norm does, and a day
// beyond its month's end into the next month; the first part, second first, that does not survive
// that or that the platform refuses is wrong.
Date_Check Check_Entered_Date(const Entered_Date& entered);
