#pragma once

#include "commands.h"

// The mean-value requests. Past the period the logger answers its code for no further data and
// stays where it was.
Reply Last_Mean(Station& station, const QByteArray& arguments);
// The first mean value at or after the time the arguments carry.
Reply Mean_At(Station& station, const QByteArray& arguments);
// The one after the last answered by Mean_At or Next_Mean.
Reply Next_Mean(Station& station, const QByteArray& arguments);
