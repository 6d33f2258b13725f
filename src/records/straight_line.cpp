/*
 * Both coefficients share one divisor: (4, 0) and (20, 100) give 6.25 and -25.
 */
#include "records/straight_line.h"

Straight_Line Calc_Gain_Offset(double x1, double x2, double y1, double y2) {
    const double d = x2 - x1;
    if (d == 0.0)
        return {0.0, 0.0};
    return {(y2 - y1) / d, (y1 * x2 - y2 * x1) / d};
}
