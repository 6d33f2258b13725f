#pragma once

// What the two channel pages' control tables share (identifiers are the page's to number): the
// channel labels, the row controls and the legend of the class colours.

#include "forms/form_def.h"
#include "station/station_channels.h"

#include <array>

namespace channel_page {

inline constexpr const char* Channel_Labels[] = {
    "S01", "S02", "S03", "S04", "S05", "S06", "S07", "S08", "S09", "S10", "S11", "S12",
    "S13", "S14", "S15", "S16", "S17", "S18", "S19", "S20", "S21", "S22", "S23", "S24",
    "S25", "S26", "S27", "S28", "S29", "S30", "S31", "S32", "S33", "S34", "S35", "S36",
    "S37", "S38", "S39", "S40", "S41", "S42", "S43", "S44", "S45", "S46", "S47", "S48",
    "S49", "S50", "S51", "S52", "S53", "S54", "S55", "S56", "S57", "S58", "S59", "S60"};

inline constexpr Colour Legend_Colour = 0xE2FEFD;

constexpr Control_Def Channel_Label(int row, int ch, Geometry place) {
    return {0,
            "lblKanal",
            Kind::Label,
            Channel_Labels[ch],
            place,
            {.style = Style::Border | Style::Centre | Style::No_Key,
             .index = row,
             .look = {.text_colour = System_Window_Text, .back_colour = Channel_Class_Colour(ch)}}};
}

constexpr Control_Def Sensor_List(int row, Geometry place) {
    return {
        0,
        "cbSensor",
        Kind::Combo,
        "",
        place,
        {.index = row, .look = {.text_colour = System_Window_Text, .back_colour = System_Window}}};
}

constexpr Control_Def LCD_Label(int row, Geometry place) {
    return {0,
            "lblLCD",
            Kind::Label,
            "",
            place,
            {.style = Style::Sunken | Style::No_Key,
             .index = row,
             .look = {.text_colour = System_Window_Text, .back_colour = System_Button_Face}}};
}

constexpr Control_Def Details_Button(int row, Geometry place) {
    return {0, "cmdDetails", Kind::Button, ">>>", place, {.style = Style::No_Key, .index = row}};
}

constexpr Control_Def Header(const char* name, const char* caption, int index, Geometry place,
                             Styles style = {}) {
    return {0,
            name,
            Kind::Label,
            caption,
            place,
            {.style = style,
             .index = index,
             .look = {.text_colour = System_Window_Text, .back_colour = System_Button_Face}}};
}

constexpr Control_Def Legend_Item(const char* name, const char* caption, int x, Colour colour,
                                  Styles style = {}) {
    return {0,
            name,
            Kind::Label,
            caption,
            {x, 555, 128, 20},
            {.style = Style::Border | Style::Centre | style,
             .look = {.text_colour = System_Window_Text, .back_colour = colour}}};
}

// The legend, the same on both pages; its last two entries are never shown.
constexpr std::array<Control_Def, 7> Legend() {
    return {{
        {0,
         "Label18",
         Kind::Label,
         "Legende:",
         {3, 555, 43, 20},
         {.look = {.text_colour = System_Window_Text, .back_colour = Legend_Colour}}},
        Legend_Item("Label11", "Analog", 59, 0x80FF80),
        Legend_Item("Label14", "Digital", 206, 0xFFFF80),
        Legend_Item("Label15", "Zustand", 351, 0xFF8080),
        Legend_Item("Label16", "Seriell / Virtuell", 496, 0xA29AC7),
        Legend_Item("lblSeriell", "Seriell", 641, 0xD0FEAF, Style::Hidden | Style::No_Key),
        Legend_Item("lblVirtuell", "Virtuell", 786, 0x80FFFF, Style::Hidden | Style::No_Key),
    }};
}

} // namespace channel_page
