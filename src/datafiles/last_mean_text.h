#pragma once

// The newest mean value as the last-mean-value window shows it: lines of a 22-character label
// and a 10-character value, each ended by CR LF, and the status line.

#include "datafiles/mean_columns.h"

#include <QString>
#include <QtGlobal>
#include <span>

// t: the record's time, moved up to its interval. Value i takes column i's label and decimals;
// a value beyond the columns has an empty label and no decimals.
QString Last_Mean_Text(double t, std::span<const double> values, qint32 status,
                       std::span<const Mean_Column> columns);
