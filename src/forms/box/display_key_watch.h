#pragma once

// The application's watch of the display's keys: each key's last event as the display handed it
// over, before Qt gives it to a window, and the display's time of the last key the user pressed,
// whichever window it went to and whoever took it (typing that goes on into a box is a run begun
// before it). Asked by the judge of a box's presses, the keepers of keys and the form's button.

#include <QtGlobal>

#include <optional>

class QKeyEvent;

// From now on notes each key event the display hands over, and the time of each press the user
// gave (Last_Key_Press). One for the application; made again, it stays the one.
void Watch_Display_Keys();
// The display's time of a press of release's key that it handed over after release and Qt has not
// given yet: the release may be a repeat's, whose press has its time, or the user struck the key
// again. Asks only what the watch noted, not the display. None without a display or the watch.
std::optional<quint32> Press_After(const QKeyEvent& release);

// The watch notes each press here. A keeper that takes a key before Qt gives it to a window notes
// its press too: the watch may be asked after the keeper, and a key sent again comes back as the
// program's own.
void Note_Key_Press(quint32 display_time);
// The latest press noted; none before the first.
std::optional<quint32> Last_Key_Press();
