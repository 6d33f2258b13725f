#pragma once

// y = Gain * x + Offset.
struct Straight_Line {
    double Gain;
    double Offset;
};

// The line through (x1, y1) and (x2, y2); 0 and 0 when x1 equals x2, which has no such line.
Straight_Line Calc_Gain_Offset(double x1, double x2, double y1, double y2);
