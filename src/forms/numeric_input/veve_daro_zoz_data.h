#pragma once

// What one numeric input control holds: its look, colours, flags and the fields of its input type.

#include "forms/colour.h"
#include "forms/numeric_input/input_formats.h"
#include "forms/numeric_input/underline_look.h"

struct VeveDaroZoz_Data {
    Look Mode = Look::Standard;
    Colour TextColor = RGB(0, 0, 0);
    Colour FocusTextColor = RGB(0, 0, 255);
    // Kept, but a disabled edit shows the system's colours.
    Colour DisabledTextColor = RGB(128, 128, 128);
    Colour BackColor = System_Window;
    Colour FocusBackColor = System_Window;
    Colour FocusLineColor = RGB(0, 0, 255);
    Colour LineColor = RGB(128, 128, 128);
    bool SelectOnFocus = false;
    bool ShowMarker = true;
    bool ShowButton = false;
    bool ShowUnderline = true;
    bool RightAlign = false;
    bool ReadOnly = false;
    Input_Type InputType = Input_Type::Free_Text;
    Number_Format Number;
    Chars_Format Chars;
    Date_Order DateOrder = Date_Order::Year_Month_Day;
};
