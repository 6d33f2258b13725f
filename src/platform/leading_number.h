#pragma once

#include <QStringView>

// The number a text begins with: blanks, a sign, digits with one point, an exponent; 0 without
// one, and 0 for one beyond the range of a double.
double Leading_Number(QStringView text);
