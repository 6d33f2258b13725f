#pragma once

// The CSV file the mean values of the logger and of the CF card go to.

#include <QString>

// The workplace's file name, trimmed; empty when none was chosen.
QString Workplace_Mean_CSV_Name();
// Whether the workplace record gives name back as it is: no longer than its field, and every
// character one of its code page, which would make any other a "?" and send the file elsewhere.
bool Workplace_Holds_Mean_CSV_Name(const QString& name);
// Taken when the workplace names none.
inline const QString Default_Mean_CSV_Name = QStringLiteral("CF.CSV");
