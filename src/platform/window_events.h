#pragma once

// The window system's own events, read before Qt sees them: Qt drops the input for a window that a
// modal window blocks, and a window's close request with it, before any event filter of its own
// could see them. X11 only; elsewhere every event reads as Other.

#include <QByteArray>
#include <QList>
#include <QPoint>
#include <QtGlobal>

struct Window_Event {
    // Press and Release: a button of the pointer. Key_Press and Key_Release: a key of the keyboard.
    // Property: the display changed a property of window; read for its time alone. Focus_In:
    // window got the keyboard's focus.
    enum class Kind {
        Other,
        Press,
        Release,
        Close_Request,
        Property,
        Key_Press,
        Key_Release,
        Focus_In
    };
    Kind kind = Kind::Other;
    quintptr window = 0; // the native window it was reported to
    QPoint at;           // Press and Release: where, in that window
    int button = 0;      // Press and Release: 1 left, 2 middle, 3 right, 4 to 7 the wheel's turns
    // Press, Release, Key_Press, Key_Release and Property: the display's time of the event.
    // Close_Request: the time the window manager gives of the user's click, 0 if none.
    quint32 time = 0;
    int key = 0;          // Key_Press and Key_Release: the key's code on the display
    quint32 property = 0; // Property: the name of the property that changed
    bool sent = false;    // a client sent it, not the display: the window manager, or the program

    static constexpr int Left_Button = 1;
};

// The names the display gives a window manager's close request (the title bar's close).
struct Close_Request_Atoms {
    quint32 protocols = 0;     // WM_PROTOCOLS
    quint32 delete_window = 0; // WM_DELETE_WINDOW
};

// Asks the display behind connection (an xcb_connection_t) for the atoms; none without one.
Close_Request_Atoms Find_Close_Request_Atoms(void* connection);

// The name of a property of the program's own, which it changes to learn the display's time; 0
// without a connection.
quint32 Find_Time_Property(void* connection);
// Asks the display to change property of window by nothing: it reports the change as a Property
// event of window with its time, after it has done all that the program asked of it before. False
// when there is no display to ask.
bool Ask_Display_Time(void* connection, quintptr window, quint32 property);

// The display's codes of the keys that are down now; none without a display.
QList<int> Keys_Down(void* connection);
// Sends the key event message (a press or release of the core protocol) to the program itself
// again, for window, with its time and its modifiers: it comes back as a sent event, after what
// the display has sent before. False when there is no display.
bool Send_Key_Again(void* connection, const void* message, quintptr window);

// One event as Qt's native event filters are given it: type as they name it, message the event.
// The input extension's pointer events come as libxcb hands them over, its full sequence number
// inserted after their first 32 bytes. Qt selects the keyboard's events of the core protocol only.
Window_Event Decode_Window_Event(const QByteArray& type, const void* message,
                                 const Close_Request_Atoms& atoms);
