/*
 * Works out pixel positions in two steps: the frame's size gives the edit's rectangle, and that
 * rectangle alone places the marker, line and button, so they follow the edit.
 */
#include "forms/numeric_input/underline_look.h"

#include <cmath>

namespace {
constexpr int Marker_Margin = 7;

// Halves go to the even neighbour.
int Nearest(double value) {
    return static_cast<int>(std::nearbyint(value));
}

// QRect::right() would be one pixel less; this is the first column beyond the edit.
int Right(const QRect& edit) {
    return edit.x() + edit.width();
}
} // namespace

QRect VeveDaroZoz_Edit_Place(Look look, bool show_button, QSize frame) {
    if (look == Look::Standard)
        return {QPoint(0, 0), frame};
    const int width = frame.width() - Marker_Margin - (show_button ? FTB_Button_Width : 0);
    // A frame 30 high leaves 21.5, which rounds to 22 and puts the line on row 24.
    const int height = Nearest(frame.height() - (FTB_Button_Height / 2.0 + 3));
    return {Marker_Margin, 0, qMax(0, width), qMax(0, height)};
}

QPolygon VeveDaroZoz_Marker(const QRect& edit) {
    const int middle = Nearest(edit.height() / 2.0);
    return QPolygon({QPoint(0, middle - 3), QPoint(3, middle), QPoint(0, middle + 3)});
}

int VeveDaroZoz_Line_Row(const QRect& edit) {
    return edit.y() + edit.height() + 2;
}

QRect VeveDaroZoz_Button_Rect(const QRect& edit) {
    const int row = VeveDaroZoz_Line_Row(edit);
    // Both edges are rounded, so the height varies: row 24 gives 18 to 30, a height of 12.
    const int top = Nearest(row - FTB_Button_Height / 2.0);
    const int bottom = Nearest(row + FTB_Button_Height / 2.0);
    return {Right(edit), top, FTB_Button_Width, bottom - top};
}

QPolygon VeveDaroZoz_Arrowhead(const QRect& edit, int shift) {
    const int x = Right(edit) + 3 + shift;
    const int y = VeveDaroZoz_Line_Row(edit);
    return QPolygon({QPoint(x, y - 4), QPoint(x + 3, y - 1), QPoint(x, y + 2)});
}
