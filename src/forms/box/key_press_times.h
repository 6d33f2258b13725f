#pragma once

// The display's time of the last key the user pressed, whichever window it went to and whoever
// took it: typing that goes on into a box is a run begun before it.

#include <QtGlobal>

#include <optional>

// From now on notes the display's time of each key pressed as the display hands it over.
void Watch_Key_Presses();
// A keeper that takes a key before Qt gives it to a window notes its press here: the watch above
// may be asked after the keeper, and a key sent again comes back as the program's own.
void Note_Key_Press(quint32 display_time);
// The latest press noted; none before the first.
std::optional<quint32> Last_Key_Press();
