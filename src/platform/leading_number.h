#pragma once

#include <QStringView>

// The number a text begins with: blanks, a sign, digits with one point; 0 without one.
double Leading_Number(QStringView text);
