#pragma once

// What the two channel pages' control tables share: the looks of the channel labels, which the
// legend explains, and their style.

#include "forms/form_def.h"
#include "station/station_channels.h"

namespace channel_page {

inline constexpr Control_Look Analog_Class{.text_colour = System_Window_Text,
                                           .back_colour = Channel_Class_Colour(0)};
inline constexpr Control_Look Digital_Class{.text_colour = System_Window_Text,
                                            .back_colour = Channel_Class_Colour(12)};
inline constexpr Control_Look State_Class{.text_colour = System_Window_Text,
                                          .back_colour = Channel_Class_Colour(15)};
inline constexpr Control_Look Serial_Class{.text_colour = System_Window_Text,
                                           .back_colour = Channel_Class_Colour(17)};
// The legend's title and its two entries that are never shown.
inline constexpr Control_Look Legend_Title{.text_colour = System_Window_Text,
                                           .back_colour = 0xE2FEFD};
inline constexpr Control_Look Serial_Legend{.text_colour = System_Window_Text,
                                            .back_colour = 0xD0FEAF};
inline constexpr Control_Look Virtual_Legend{.text_colour = System_Window_Text,
                                             .back_colour = 0x80FFFF};

inline constexpr Styles Channel_Label = Style::Border | Style::Centre | Style::No_Key;

} // namespace channel_page
