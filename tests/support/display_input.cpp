/*
 * Turns key symbols, text and screen points into XTest requests on the X11 connection that Qt
 * itself uses. Key, Type and Button all end in Fake, which only queues a request, so a caller ends
 * a run of them with Flush, or with Sync to know that the display has handled them. Send_Key
 * builds an event with a time of the caller's choosing instead. On a platform other than X11
 * Connection gives null, and the queued input, Flush and Sync do nothing.
 */
#include "support/display_input.h"

#include "platform/window_events.h"
#include "support/window_system_events.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <cstdlib>

namespace display_input {
namespace {
xcb_connection_t* Connection() {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t Root(xcb_connection_t* connection) {
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

// The display reads the point only for a motion, where a detail of 0 makes it absolute on the root
// window; keys and buttons leave it at its default.
void Fake(quint8 type, quint8 detail, QPoint at = {}) {
    xcb_connection_t* connection = Connection();
    if (!connection)
        return;
    xcb_test_fake_input(connection, type, detail, XCB_CURRENT_TIME, Root(connection),
                        static_cast<qint16>(at.x()), static_cast<qint16>(at.y()), 0);
}
} // namespace

quint8 Key_Code(quint32 keysym) {
    xcb_connection_t* connection = Connection();
    if (!connection)
        return 0;
    const xcb_setup_t* setup = xcb_get_setup(connection);
    // Both ends are key codes too, hence the 1: codes 8 to 255 make 248 keys.
    const int count = setup->max_keycode - setup->min_keycode + 1;
    xcb_get_keyboard_mapping_reply_t* reply = xcb_get_keyboard_mapping_reply(
        connection,
        xcb_get_keyboard_mapping(connection, setup->min_keycode, static_cast<quint8>(count)),
        nullptr);
    if (!reply)
        return 0;
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(reply);
    const int per_key = reply->keysyms_per_keycode;
    quint8 code = 0;
    // The first of a key's symbols is the one it types unshifted.
    for (int key = 0; key < count && code == 0; ++key)
        if (per_key > 0 && syms[key * per_key] == keysym)
            code = static_cast<quint8>(setup->min_keycode + key);
    // The symbols lie inside the reply, so it is freed only after the search.
    std::free(reply);
    return code;
}

void Key(quint32 keysym, bool press) {
    Fake(press ? XCB_KEY_PRESS : XCB_KEY_RELEASE, Key_Code(keysym));
}

void Type(const char* text) {
    constexpr quint32 Shift = 0xffe1;
    for (const char* c = text; *c; ++c) {
        // For "Q" the display gets Shift down, q down, q up, Shift up.
        const bool upper = *c >= 'A' && *c <= 'Z';
        // A capital is its letter's key with Shift, as the keyboard gives it.
        const auto keysym = static_cast<quint32>(upper ? *c - 'A' + 'a' : *c);
        if (upper)
            Key(Shift, true);
        Key(keysym, true);
        Key(keysym, false);
        if (upper)
            Key(Shift, false);
    }
}

void Button(QPoint global, int button, bool press) {
    // A button request has no position of its own, so the pointer must be there first.
    Fake(XCB_MOTION_NOTIFY, 0, global);
    Fake(press ? XCB_BUTTON_PRESS : XCB_BUTTON_RELEASE, static_cast<quint8>(button));
}

void Flush() {
    if (xcb_connection_t* connection = Connection())
        xcb_flush(connection);
}

void Sync() {
    // The focus is of no interest: the display handles requests in order, so its answer shows that
    // the earlier ones are done.
    if (xcb_connection_t* connection = Connection())
        std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

void Send_Key(quint32 keysym, bool press, quint32 time, const QWidget& window) {
    // The top-level window's id, since asking a child widget for one would make it a native
    // window.
    const auto id = static_cast<quint32>(window.window()->winId());
    Send_Key_Again(Connection(),
                   window_system::Core_Key(press, Key_Code(keysym), id, time).constData(), id);
}

void Auto_Repeat(bool on) {
    xcb_connection_t* connection = Connection();
    if (!connection)
        return;
    const quint32 mode = on ? XCB_AUTO_REPEAT_MODE_ON : XCB_AUTO_REPEAT_MODE_OFF;
    xcb_change_keyboard_control(connection, XCB_KB_AUTO_REPEAT_MODE, &mode);
    xcb_flush(connection);
}

void Click(const QWidget& widget) {
    const QPoint centre = widget.mapToGlobal(widget.rect().center());
    Button(centre, 1, true);
    Button(centre, 1, false);
    Flush();
}

} // namespace display_input
