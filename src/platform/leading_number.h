#pragma once

#include <QStringView>

// The number a text begins with: blanks, a sign, digits with one point, then an exponent ("e" or
// "E", a sign, digits) where digits follow the letter; 0 without one, and 0 for a number beyond
// the double range.
double Leading_Number(QStringView text);
