#pragma once

// Where the frame puts its edit and draws the underline look's marker, line and hot button.
// Pure: the frame's size and flags in, rectangles and points out.

#include <QPolygon>
#include <QRect>
#include <QSize>

enum class Look : quint8 { Standard = 0, Underline = 1 };

inline constexpr int FTB_Border_Width = 1;
inline constexpr int FTB_Button_Width = 14;
inline constexpr int FTB_Button_Height = 11;

// The standard look gives the edit the whole frame; the underline look leaves a margin for the
// marker on the left, room for the line below and, when shown, for the button on the right.
QRect VeveDaroZoz_Edit_Place(Look look, bool show_button, QSize frame);

// The marker: a small triangle pointing at the edit from the left margin.
QPolygon VeveDaroZoz_Marker(const QRect& edit);

// The row of the underline and of the button's middle.
int VeveDaroZoz_Line_Row(const QRect& edit);

QRect VeveDaroZoz_Button_Rect(const QRect& edit);

// The button's glyph: two right-pointing arrowheads.
QPolygon VeveDaroZoz_Arrowhead(const QRect& edit, int shift);
