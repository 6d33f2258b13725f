#pragma once

// The program's display as the watches of a box's input ask it: the connection, the name of the
// property whose change tells the display's time, a title-bar close's names. None without one.

#include "platform/window_events.h"

#include <QtGlobal>

void* Display_Connection();
// 0 where there is no display to ask for its time.
quint32 Display_Time_Property();
// Longer than any display takes to tell its time: one that never does must not hold the keys from a
// box, nor a window's input.
constexpr int Display_Answer_Wait_Ms = 1000;
// Asked of the display once; a test without a display sets them.
Close_Request_Atoms& Display_Close_Request_Atoms();
