#pragma once

// The CSV file the mean values of the logger and of the CF card go to.

#include <QString>

// The workplace's file name, trimmed; empty when none was chosen.
QString Workplace_Mean_CSV_Name();
// Taken when the workplace names none.
inline const QString Default_Mean_CSV_Name = QStringLiteral("CF.CSV");
