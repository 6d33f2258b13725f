#pragma once

// The display's time of the last key the user pressed, whichever window it went to and whoever
// took it: typing that goes on into a box is a run begun before it.

#include <QtGlobal>

#include <optional>

// The display's key watch (Watch_Display_Keys) notes each press here. A keeper that takes a key
// before Qt gives it to a window notes its press too: the watch may be asked after the keeper, and
// a key sent again comes back as the program's own.
void Note_Key_Press(quint32 display_time);
// The latest press noted; none before the first.
std::optional<quint32> Last_Key_Press();
