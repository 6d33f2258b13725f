#pragma once

// The tables a form is written in: one Form_Def for the window, one Control_Def row per control.
// Positions and sizes are 96-dpi pixels, which Qt's device-independent pixels already are.

#include "forms/colour.h"

#include <QFlags>

class QWidget;

enum class Kind {
    Label,        // static text; reports clicks
    Picture,      // static picture; reports clicks, the form sets its pixmap
    Button,       // push button, never a default button; wraps its caption where two lines fit
    Check_Box,    // automatic check box
    Option,       // automatic option button; Style::Group starts a new group
    Group_Box,    // frame drawn behind the controls, owning none of them
    Edit,         // single-line edit
    Multi_Edit,   // multi-line edit; Tab moves on, Escape goes to the form
    Combo,        // drop-down list without edit field, created without selection
    List_Box,     // single-column list
    List_View,    // list with columns
    Progress_Bar, // range 0 to 100 until the form sets another
    Tab,          // tab strip; the pages are children of the form, not of the strip
    Date_Picker,  // date with a drop-down calendar, short date format
    Time_Picker,  // time of day with up-down arrows
    Ip_Address,   // IPv4 address entry
    Numeric,      // numeric input control of Control_Def::format, in the program-wide look
    Custom,       // made by Control_Def::make
};

enum class Style : quint32 {
    Hidden = 0x1,
    Disabled = 0x2,
    No_Tab_Stop = 0x4,
    Centre = 0x8,             // text centred
    Right = 0x10,             // text right-aligned
    Border = 0x20,            // plain frame around a label
    Sunken = 0x40,            // sunken frame around a label
    Digits_Only = 0x80,       // edit: typing takes digits only
    Upper_Case = 0x100,       // edit: typed letters become capitals
    Read_Only = 0x200,        // edit
    Select_All = 0x400,       // edit: the whole text is selected when it gets the focus
    Word_Wrap = 0x800,        // label
    Group = 0x1000,           // option: starts a group of options
    No_Key = 0x2000,          // the caption is never read from the language file
    Password = 0x4000,        // edit
    Horizontal_Only = 0x8000, // multi-line edit: no line wrap, horizontal scrolling
};
Q_DECLARE_FLAGS(Styles, Style)
Q_DECLARE_OPERATORS_FOR_FLAGS(Styles)

struct Geometry {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The face of a font text is the platform's user-interface face; size and weight count.
inline constexpr const char* Default_Font = "Segoe UI,8,0";

// A font and the two colours: the sets a form repeats are named once and given by name.
struct Control_Look {
    const char* font = Default_Font;
    Colour text_colour = Colour_Default;
    Colour back_colour = Colour_Default;
};

// The system colours of a static field on the window and of a list or edit.
inline constexpr Control_Look Window_Text_On_Face{.text_colour = System_Window_Text,
                                                  .back_colour = System_Button_Face};
inline constexpr Control_Look Window_Text_On_Window{.text_colour = System_Window_Text,
                                                    .back_colour = System_Window};

// What a row may give beyond its five basic fields; a row names only what differs from these.
struct Control_More {
    Styles style = {};
    int index = 0;               // row in a control array, 0 for a single control
    int max_chars = 0;           // typing limit of an edit, 0 = none; text set by program is kept
    const char* frame = nullptr; // where the form repeats a name: the frame's name, looked up as
                                 // frame + "." + name
    const char* key = nullptr;   // language key when it is not the name
    Control_Look look = {};
    const char* resize = nullptr; // "FL,FT,FR,FB": the parent edge each edge keeps its distance to;
                                  // "S" for an edge kept in proportion (resize_rule.h)
    QWidget* (*make)(QWidget* parent) = nullptr; // Kind::Custom only
    const char* format = nullptr; // Kind::Numeric only: its number format, e.g. "6 2 YYNNN"
};

// One control, one line: {id, name, kind, caption, place} by position, then the rest, if any, as
// one designated group: {1005, "txtPort", Kind::Edit, "", {68, 5, 40, 20}, {.max_chars = 5}}.
struct Control_Def : Control_More {
    int id = 0;            // unique in the form; creation order is the Tab order
    const char* name = ""; // control name = language key; rows of an array share it
    Kind kind = Kind::Label;
    const char* caption = ""; // the built-in German caption
    Geometry place = {};

    constexpr Control_Def(int id_, const char* name_, Kind kind_, const char* caption_,
                          Geometry place_, const Control_More& more = {})
        : Control_More(more), id(id_), name(name_), kind(kind_), caption(caption_), place(place_) {}
};

enum class Window_Style : quint32 {
    Close_Box = 0x1, // system menu with its close box
    Sizable = 0x2,   // sizing border
    Minimize_Box = 0x4,
    Maximize_Box = 0x8,
    Centre = 0x10,  // centred over the owner instead of placed at x, y
    Topmost = 0x20, // stays above every other window
};
Q_DECLARE_FLAGS(Window_Styles, Window_Style)
Q_DECLARE_OPERATORS_FOR_FLAGS(Window_Styles)

struct Form_Def {
    const char* form = "";    // DXCLOCK: window class name and language section
    const char* caption = ""; // built-in German caption, language key "Title"
    Geometry place = {};      // forms: screen position and outer size; pages: place in the host
    Window_Styles style = Window_Style::Close_Box;
    int help_context = 0;          // 0: F1 opens no help
    const char* section = nullptr; // language section when it is not the form name; "" for a
                                   // form without one, which shows its German texts always
    Colour background = Colour_Default;
    const char* icon = nullptr; // picture resource of the window's icons
};
