#pragma once

// The X11 events a test hands to Qt's native event filters as the xcb platform hands them over:
// laid out by the display's own headers (xcb and its input extension), not by offsets of ours.

#include <QAbstractEventDispatcher>
#include <QByteArray>
#include <QPoint>

#include <xcb/xcb.h>
#include <xcb/xinput.h>

#include <cstring>

namespace window_system {

// As libxcb hands an event over: the struct and more bytes behind it (a generic event's button
// mask and valuators, a core event's full sequence number).
template <class Event> QByteArray Bytes(const Event& event) {
    QByteArray bytes(static_cast<qsizetype>(sizeof event) + 64, '\0');
    std::memcpy(bytes.data(), &event, sizeof event);
    return bytes;
}

// The input extension reports an input for the device that gave it and for the pointer that device
// drives, as Qt selects the events of every device.
enum class Reported_For { Pointer, Device };

// A button of the pointer pressed or released at a place of window, in its coordinates: through
// the input extension, or as a core event without it. A time of 0 is none.
inline QByteArray Input_Extension_Button(bool press, quint32 button, quint32 window, QPoint at,
                                         quint32 time = 0,
                                         Reported_For copy = Reported_For::Pointer) {
    constexpr quint16 Pointer_Id = 2;
    constexpr quint16 Device_Id = 6;
    xcb_input_button_press_event_t event{};
    event.response_type = XCB_GE_GENERIC;
    event.event_type = press ? XCB_INPUT_BUTTON_PRESS : XCB_INPUT_BUTTON_RELEASE;
    event.deviceid = copy == Reported_For::Pointer ? Pointer_Id : Device_Id;
    event.sourceid = Device_Id;
    event.time = time;
    event.detail = button;
    event.event = window;
    event.event_x = static_cast<xcb_input_fp1616_t>(at.x() * 65536);
    event.event_y = static_cast<xcb_input_fp1616_t>(at.y() * 65536);
    return Bytes(event);
}

inline QByteArray Core_Button(bool press, quint8 button, quint32 window, QPoint at) {
    xcb_button_press_event_t event{};
    event.response_type = press ? XCB_BUTTON_PRESS : XCB_BUTTON_RELEASE;
    event.detail = button;
    event.event = window;
    event.event_x = static_cast<qint16>(at.x());
    event.event_y = static_cast<qint16>(at.y());
    event.same_screen = 1;
    return Bytes(event);
}

// A key of the keyboard pressed or released, reported to window, the one that has the focus; code
// is the display's code of the key. Qt takes the keyboard's events of the core protocol.
inline QByteArray Core_Key(bool press, quint8 code, quint32 window, quint32 time) {
    xcb_key_press_event_t event{};
    event.response_type = press ? XCB_KEY_PRESS : XCB_KEY_RELEASE;
    event.detail = code;
    event.time = time;
    event.event = window;
    event.same_screen = 1;
    return Bytes(event);
}

// The display changed a property of window at its time, as a window manager does to a window it
// takes under its care before it maps it.
inline QByteArray Property_Changed(quint32 window, quint32 time) {
    xcb_property_notify_event_t event{};
    event.response_type = XCB_PROPERTY_NOTIFY;
    event.window = window;
    event.atom = 1;
    event.time = time;
    return Bytes(event);
}

// The window manager's request to close window: the title bar's close, with the time of the
// user's click (0: none given).
inline QByteArray Close_Request(quint32 window, quint32 protocols, quint32 delete_window,
                                quint32 time = 0) {
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE | 0x80; // sent by the window manager
    event.format = 32;
    event.window = window;
    event.type = protocols;
    event.data.data32[0] = delete_window;
    event.data.data32[1] = time;
    return Bytes(event);
}

// Handed to the native event filters; true if one of them took it, as the platform asks.
inline bool Filter_Native(QByteArray event) {
    qintptr result = 0;
    return QAbstractEventDispatcher::instance()->filterNativeEvent("xcb_generic_event_t",
                                                                   event.data(), &result);
}

} // namespace window_system
