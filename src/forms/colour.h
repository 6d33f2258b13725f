#pragma once

// Colours as the forms give them: 0x00BBGGRR values, or a system colour (high bit set, the
// platform's colour index below it). Colour_Default leaves the platform's colours alone; in
// Set_Control_Colours it keeps the colour as it is.

#include <QColor>
#include <QtGlobal>

class QWidget;

using Colour = quint32;

constexpr Colour Colour_Default = 0xFFFFFFFF;
constexpr Colour System_Colour_Flag = 0x80000000;
constexpr Colour System_Window = System_Colour_Flag | 5;
constexpr Colour System_Window_Text = System_Colour_Flag | 8;
constexpr Colour System_Highlight = System_Colour_Flag | 13;
constexpr Colour System_Highlight_Text = System_Colour_Flag | 14;
constexpr Colour System_Button_Face = System_Colour_Flag | 15;
constexpr Colour System_Gray_Text = System_Colour_Flag | 17;
constexpr Colour System_Button_Text = System_Colour_Flag | 18;

constexpr Colour RGB(int red, int green, int blue) {
    return static_cast<Colour>(red & 0xFF) | static_cast<Colour>(green & 0xFF) << 8 |
           static_cast<Colour>(blue & 0xFF) << 16;
}

// The colours that windows of several libraries name.
constexpr Colour Black = RGB(0, 0, 0);
constexpr Colour Light_Green = RGB(128, 255, 128);
constexpr Colour Dark_Green = RGB(0, 128, 0);
constexpr Colour Pale_Yellow = RGB(252, 254, 211);
// Yellow on dark red: a flagged value, and a read that failed.
constexpr Colour Flagged_Value_Text = RGB(255, 255, 0);
constexpr Colour Flagged_Value_Back = RGB(128, 0, 0);

// An invalid QColor for Colour_Default and for a system index without a counterpart.
QColor To_QColor(Colour colour);

// Text and background of a control: labels, check boxes and frames draw on the window colour,
// edits and lists on the base colour, buttons on the button colour. They are the enabled
// control's colours: disabled, a field and a system colour show the system's disabled ones.
void Set_Control_Colours(QWidget* control, Colour text, Colour background);
