#pragma once

// Real input on the test's virtual display, through the display's test extension, as a user's
// keyboard and mouse give it: the display stamps it with its own time and sends it to the window
// under the pointer or with the focus, as it would a hand's. It goes on the program's own
// connection, so the display takes it after every request the program sent before it.

#include <QPoint>
#include <QtGlobal>

class QWidget;

namespace display_input {

// The display's code of the key that types keysym (X11's keysyms: 0x20 space, 0xff0d Return,
// 0x61 'a'); 0 when its keyboard has none.
quint8 Key_Code(quint32 keysym);
// The key pressed or released.
void Key(quint32 keysym, bool press);
// A key pressed and released for each character (letters, digits and space), a capital with Shift.
void Type(const char* text);
// The pointer moved to global, on the screen, and button (1 left, 2 middle, 3 right) pressed or
// released there.
void Button(QPoint global, int button, bool press);
// Sends what was asked to the display now.
void Flush();
// Sends what was asked and waits until the display has done it.
void Sync();
// The key's event with the time given, sent to window as a client sends it: each half of a
// repeat, a release and a press of one time, may come on its own, as Qt sometimes finds them.
void Send_Key(quint32 keysym, bool press, quint32 time, const QWidget& window);
// The display's own repeats of a key held down, on or off for every key; sent now.
void Auto_Repeat(bool on);
// The left button pressed and released at the centre of widget, sent now.
void Click(const QWidget& widget);

} // namespace display_input
