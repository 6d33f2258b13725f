/*
 * Turns raw X11 events into Window_Event values and sends the display a few small requests.
 * Decode_Window_Event needs the atoms from Find_Close_Request_Atoms to tell a close request; it
 * strips the sent mark from the event's type, lets Decode_Display_Event choose the layout by that
 * type and then puts the mark into the result. Ask_Display_Time and Send_Key_Again only send a
 * request: its effect comes back later as an event for the same decoder. Nothing is kept between
 * calls, and without KORVEL_X11 the functions return empty results.
 */
#include "platform/window_events.h"

#ifdef KORVEL_X11
#include <xcb/xcb.h>
#include <xcb/xinput.h>

#include <cstdlib>
#include <cstring>
#endif

namespace {

#ifdef KORVEL_X11
// The event read as its type, its bytes copied: the message need not be aligned for it.
template <class Event> Event Read_As(const void* message) {
    // The message must hold at least sizeof event bytes, so the caller picks Event by the type it
    // has already read.
    Event event;
    std::memcpy(&event, message, sizeof event);
    return event;
}

// Waits for the display's answer, one round trip a name. 0, which is no atom's value, stands for a
// failed request.
quint32 Interned_Atom(xcb_connection_t* connection, const char* name) {
    // The 0 has the display create the atom when no client has named it yet, rather than answer
    // with none.
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<quint16>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const quint32 atom = reply ? reply->atom : 0;
    // The reply is allocated by libxcb and is the caller's to free; free also takes the null of a
    // failed request.
    std::free(reply);
    return atom;
}

Window_Event Pointer_Event(Window_Event::Kind kind, quintptr window, QPoint at, int button,
                           quint32 time) {
    return {kind, window, at, button, time};
}

// Qt selects no other generic events with the pointer's event types on its windows.
Window_Event Input_Extension_Event(const void* message) {
    // The generic head is enough to tell the event's kind; the longer layout is read only for a
    // press or release.
    const auto head = Read_As<xcb_ge_generic_event_t>(message);
    if (head.event_type != XCB_INPUT_BUTTON_PRESS && head.event_type != XCB_INPUT_BUTTON_RELEASE)
        return {};
    // xcb declares the release as the same struct as the press, so one read serves both. A place
    // of 10.5 is stored as 0x000A8000 and gives 10; -0.5 gives -1, where a division would give 0.
    const auto event = Read_As<xcb_input_button_press_event_t>(message);
    // The places are 16.16 fixed point; the shift floors them as Qt does.
    return Pointer_Event(head.event_type == XCB_INPUT_BUTTON_PRESS ? Window_Event::Kind::Press
                                                                   : Window_Event::Kind::Release,
                         event.event, {event.event_x >> 16, event.event_y >> 16},
                         static_cast<int>(event.detail), event.time);
}

// An event of type (its top bit, which tells a sent one, cleared).
Window_Event Decode_Display_Event(const void* message, quint8 type,
                                  const Close_Request_Atoms& atoms) {
    switch (type) {
    case XCB_GE_GENERIC:
        return Input_Extension_Event(message);
    case XCB_BUTTON_PRESS:
    case XCB_BUTTON_RELEASE: {
        // The core protocol gives whole pixels, so no shift is needed here.
        const auto event = Read_As<xcb_button_press_event_t>(message);
        return Pointer_Event(type == XCB_BUTTON_PRESS ? Window_Event::Kind::Press
                                                      : Window_Event::Kind::Release,
                             event.event, {event.event_x, event.event_y}, event.detail, event.time);
    }
    case XCB_KEY_PRESS:
    case XCB_KEY_RELEASE: {
        const auto event = Read_As<xcb_key_press_event_t>(message);
        // A key has neither place nor button; both are filled with empty values so that the time
        // and the key's code land in their own members.
        return {type == XCB_KEY_PRESS ? Window_Event::Kind::Key_Press
                                      : Window_Event::Kind::Key_Release,
                event.event,
                {},
                0,
                event.time,
                event.detail};
    }
    case XCB_CLIENT_MESSAGE: {
        const auto event = Read_As<xcb_client_message_event_t>(message);
        // The format has to be 32 for data32 to be the message's content. When the atoms were not
        // found, protocols is 0 and nothing counts as a close request.
        if (atoms.protocols != 0 && event.format == 32 && event.type == atoms.protocols &&
            event.data.data32[0] == atoms.delete_window)
            return {Window_Event::Kind::Close_Request, event.window, {}, 0, event.data.data32[1]};
        return {};
    }
    case XCB_PROPERTY_NOTIFY: {
        const auto event = Read_As<xcb_property_notify_event_t>(message);
        return {Window_Event::Kind::Property, event.window, {}, 0, event.time, 0, event.atom};
    }
    case XCB_FOCUS_IN:
        // X11's focus event carries no time, hence the 0.
        return {
            Window_Event::Kind::Focus_In, Read_As<xcb_focus_in_event_t>(message).event, {}, 0, 0};
    default:
        return {};
    }
}
#endif

} // namespace

Close_Request_Atoms Find_Close_Request_Atoms([[maybe_unused]] void* connection) {
#ifdef KORVEL_X11
    if (auto* display = static_cast<xcb_connection_t*>(connection))
        return {Interned_Atom(display, "WM_PROTOCOLS"), Interned_Atom(display, "WM_DELETE_WINDOW")};
#endif
    return {};
}

quint32 Find_Time_Property([[maybe_unused]] void* connection) {
#ifdef KORVEL_X11
    if (auto* display = static_cast<xcb_connection_t*>(connection))
        return Interned_Atom(display, "_KORVEL_DISPLAY_TIME");
#endif
    return 0;
}

bool Ask_Display_Time([[maybe_unused]] void* connection, [[maybe_unused]] quintptr window,
                      [[maybe_unused]] quint32 property) {
#ifdef KORVEL_X11
    auto* display = static_cast<xcb_connection_t*>(connection);
    if (!display || window == 0 || property == 0)
        return false;
    // Nothing appended still changes the property, and the display tells the change's time.
    xcb_change_property(display, XCB_PROP_MODE_APPEND, static_cast<xcb_window_t>(window), property,
                        XCB_ATOM_STRING, 8, 0, nullptr);
    // xcb only buffers the request; without the flush it could wait until something else is sent.
    // True means that the request went out, not that the display accepted it.
    xcb_flush(display);
    return true;
#else
    return false;
#endif
}

QList<int> Keys_Down([[maybe_unused]] void* connection) {
    QList<int> down;
#ifdef KORVEL_X11
    auto* display = static_cast<xcb_connection_t*>(connection);
    if (!display)
        return down;
    // Waits for the display's answer. The reply's 32 bytes hold 256 keys: code 38 is bit 6 of byte
    // 4.
    xcb_query_keymap_reply_t* reply =
        xcb_query_keymap_reply(display, xcb_query_keymap(display), nullptr);
    if (!reply)
        return down;
    // One bit a key, the key's code its number.
    for (int code = 0; code < 256; ++code)
        if (reply->keys[code / 8] & (1 << (code % 8)))
            down.append(code);
    std::free(reply);
#endif
    return down;
}

bool Send_Key_Again([[maybe_unused]] void* connection, [[maybe_unused]] const void* message,
                    [[maybe_unused]] quintptr window) {
#ifdef KORVEL_X11
    auto* display = static_cast<xcb_connection_t*>(connection);
    if (!display || !message || window == 0)
        return false;
    auto event = Read_As<xcb_key_press_event_t>(message);
    // The message may itself be a sent event; the display sets the top bit anew when it delivers
    // this one.
    event.response_type &= 0x7f;
    // The display passes this field on unchanged, so the copy has to name the new window just as
    // the request does.
    event.event = static_cast<xcb_window_t>(window);
    // No event mask: the display gives it to the window's own client, this program.
    xcb_send_event(display, 0, static_cast<xcb_window_t>(window), XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(display);
    return true;
#else
    return false;
#endif
}

Window_Event Decode_Window_Event([[maybe_unused]] const QByteArray& type,
                                 [[maybe_unused]] const void* message,
                                 [[maybe_unused]] const Close_Request_Atoms& atoms) {
#ifdef KORVEL_X11
    if (type != "xcb_generic_event_t" || !message)
        return {};
    // The top bit tells an event that another client sent.
    const quint8 type_bits = Read_As<xcb_generic_event_t>(message).response_type;
    // 0x82 is a key press (2) that a client sent: it decodes as type 2, and the top bit goes into
    // sent, which is filled in for Other as well.
    Window_Event event = Decode_Display_Event(message, type_bits & 0x7f, atoms);
    event.sent = (type_bits & 0x80) != 0;
    return event;
#else
    return {};
#endif
}
