#pragma once

// The CSV file the mean values of the logger and of the CF card go to, and the colour of the
// labels that name it.

#include "forms/colour.h"

#include <QString>

// The workplace's file name, trimmed; empty when none was chosen.
QString Workplace_Mean_CSV_Name();
// Taken when the workplace names none.
inline const QString Default_Mean_CSV_Name = QStringLiteral("CF.CSV");

inline constexpr Colour Label_Yellow = RGB(252, 254, 211);
