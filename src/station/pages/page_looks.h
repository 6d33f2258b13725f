#pragma once

// The looks and styles the station pages share.

#include "forms/form_def.h"

// The note a page shows while the operating mode disables it.
inline constexpr Control_Look Mode_Banner{.font = "MS Sans Serif,-19,0,0,0,700,0,0,0,0,1,2,1,34",
                                          .text_colour = RGB(255, 255, 0),
                                          .back_colour = RGB(255, 0, 0)};
// The hour, minute and second fields of the switching outputs.
inline constexpr Control_Look Time_Digits{.text_colour = RGB(21, 0, 0),
                                          .back_colour = System_Window};
inline constexpr Styles Time_Field = Style::Digits_Only | Style::Select_All | Style::No_Key;
