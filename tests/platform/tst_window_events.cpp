// The window system's events as the display's own headers lay them out, read back as the forms
// need them: which button or key went down or up where and when, a close request, a property's
// change.
#include "platform/window_events.h"
#include "support/window_system_events.h"

#include <QtTest>

#include <xcb/xcb.h>
#include <xcb/xinput.h>

namespace {

// Atoms are numbers a display hands out at run time, so any distinct values serve here, as long as
// the messages and the Atoms passed to the decoder use the same ones.
constexpr quint32 Protocols = 301;
constexpr quint32 Delete_Window = 302;
constexpr quint32 Ping = 303;
constexpr Close_Request_Atoms Atoms{Protocols, Delete_Window};
constexpr quint32 Window = 0x3a00007;
// The display's times of the inputs, wider than 16 bits.
constexpr quint32 Extension_Time = 0x89abcdef;
// Differs from the other times used here, so a time read from the wrong place or the wrong event
// layout fails the comparison.
constexpr quint32 Core_Time = 0x01234567;
constexpr quint32 Click_Time = 12345; // a title-bar close's, as the window manager gives it
constexpr quint32 Wm_Name = 39;

using window_system::Bytes;

// Extension events share the response type XCB_GE_GENERIC; press, release and motion are told
// apart by event_type alone.
QByteArray Input_Extension(quint16 event_type, quint32 detail, double x, double y) {
    xcb_input_button_press_event_t event{};
    event.response_type = XCB_GE_GENERIC;
    event.extension = 131;
    event.event_type = event_type;
    event.detail = detail;
    event.time = Extension_Time;
    event.root = 0x1e9;
    event.event = Window;
    event.child = 0x1234;
    // The root position is shifted by 100 and 200, so a decoder that took it for the position in
    // the window would be caught.
    event.root_x = static_cast<xcb_input_fp1616_t>((x + 100) * 65536);
    event.root_y = static_cast<xcb_input_fp1616_t>((y + 200) * 65536);
    // Coordinates are 16.16 fixed point: 12.75 becomes 835584, with 12 in the upper 16 bits and
    // the fraction in the lower. The plain 16-bit fields of Core_Button need no such scaling.
    event.event_x = static_cast<xcb_input_fp1616_t>(x * 65536);
    event.event_y = static_cast<xcb_input_fp1616_t>(y * 65536);
    event.buttons_len = 1;
    event.sourceid = 11;
    event.deviceid = 2;
    return Bytes(event);
}

// Here the response type itself says press or release, and may carry the 0x80 bit of an event sent
// by another client.
QByteArray Core_Button(quint8 response_type, quint8 detail, qint16 x, qint16 y) {
    xcb_button_press_event_t event{};
    event.response_type = response_type;
    event.detail = detail;
    event.time = Core_Time;
    event.root = 0x1e9;
    event.event = Window;
    event.child = 0x1234;
    event.root_x = static_cast<qint16>(x + 100);
    event.root_y = static_cast<qint16>(y + 200);
    event.event_x = x;
    event.event_y = y;
    event.same_screen = 1;
    return Bytes(event);
}

// The first data word names the protocol and the second holds the time, as window managers send
// WM_PROTOCOLS messages. A format of 8 leaves the bytes as they are and only declares them to be
// single bytes instead of 32-bit words.
QByteArray Client_Message(quint32 type, quint32 protocol, quint8 format = 32) {
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE | 0x80; // sent by the window manager
    event.format = format;
    event.window = Window;
    event.type = type;
    event.data.data32[0] = protocol;
    event.data.data32[1] = Click_Time;
    return Bytes(event);
}

QByteArray Property_Changed() {
    xcb_property_notify_event_t event{};
    event.response_type = XCB_PROPERTY_NOTIFY;
    event.window = Window;
    event.atom = Wm_Name;
    event.time = Core_Time;
    event.state = XCB_PROPERTY_NEW_VALUE;
    return Bytes(event);
}

constexpr quint32 Key_Time = 0x76543210;

// Carries a real position, 40 and 30, although key_row expects a null point: the decoder is to
// leave the position unset for keys.
QByteArray Key(quint8 response_type, quint8 code) {
    xcb_key_press_event_t event{};
    event.response_type = response_type;
    event.detail = code;
    event.time = Key_Time;
    event.root = 0x1e9;
    event.event = Window;
    event.child = 0x1234;
    event.root_x = 140;
    event.root_y = 230;
    event.event_x = 40;
    event.event_y = 30;
    event.state = XCB_MOD_MASK_SHIFT;
    event.same_screen = 1;
    return Bytes(event);
}

using Kind = Window_Event::Kind;

} // namespace

class Tst_Window_Events : public QObject {
    Q_OBJECT

private slots:
    // The values streamed by row and key_row must follow the order of these columns, and events()
    // fetches them by the same names.
    void events_data() {
        QTest::addColumn<QByteArray>("type");
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<bool>("atoms_known");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<int>("button");
        QTest::addColumn<quint32>("time");
        QTest::addColumn<int>("key");
        // The defaults suit the Kind::Other rows, for which events() stops after the kind and
        // compares none of the remaining values.
        const auto row = [&](const char* name, const QByteArray& message, Kind kind, QPoint at = {},
                             int button = 0, quint32 time = 0, bool atoms_known = true,
                             const QByteArray& type = "xcb_generic_event_t") {
            QTest::newRow(name) << type << message << atoms_known << int(kind) << at << button
                                << time << 0;
        };
        const auto key_row = [&](const char* name, const QByteArray& message, Kind kind, int key) {
            QTest::newRow(name) << QByteArray("xcb_generic_event_t") << message << true << int(kind)
                                << QPoint() << 0 << Key_Time << key;
        };
        const quint32 ext = Extension_Time;
        const quint32 core = Core_Time;
        // The fraction is dropped: 12.75 is expected as 12.
        row("extension: left press", Input_Extension(XCB_INPUT_BUTTON_PRESS, 1, 12.75, 7),
            Kind::Press, {12, 7}, 1, ext);
        row("extension: left release", Input_Extension(XCB_INPUT_BUTTON_RELEASE, 1, 40, 523),
            Kind::Release, {40, 523}, 1, ext);
        row("extension: right press", Input_Extension(XCB_INPUT_BUTTON_PRESS, 3, 5, 6), Kind::Press,
            {5, 6}, 3, ext);
        row("extension: middle release", Input_Extension(XCB_INPUT_BUTTON_RELEASE, 2, 5, 6),
            Kind::Release, {5, 6}, 2, ext);
        row("extension: a wheel turn", Input_Extension(XCB_INPUT_BUTTON_PRESS, 4, 5, 6),
            Kind::Press, {5, 6}, 4, ext);
        // Rounds down, not towards zero: -3.5 is -229376 in fixed point, and its upper half is -4.
        // Cutting the fraction off would give -3 and move the point nearer to the window.
        row("extension: left of the window", Input_Extension(XCB_INPUT_BUTTON_PRESS, 1, -3.5, 2),
            Kind::Press, {-4, 2}, 1, ext);
        row("extension: motion", Input_Extension(XCB_INPUT_MOTION, 1, 5, 6), Kind::Other);
        row("core: left press", Core_Button(XCB_BUTTON_PRESS, 1, 33, 650), Kind::Press, {33, 650},
            1, core);
        row("core: right release", Core_Button(XCB_BUTTON_RELEASE, 3, -2, 9), Kind::Release,
            {-2, 9}, 3, core);
        // The 0x80 bit has to be masked off before the type is compared, or the event would match
        // no known type.
        row("core: sent by another client", Core_Button(XCB_BUTTON_RELEASE | 0x80, 1, 4, 4),
            Kind::Release, {4, 4}, 1, core);
        // A close needs the message type, the protocol in the first word and the 32-bit format to
        // be right together. The ping, the other message and the 8-bit row below each get one of
        // them wrong.
        row("title-bar close", Client_Message(Protocols, Delete_Window), Kind::Close_Request, {}, 0,
            Click_Time);
        row("a property changed", Property_Changed(), Kind::Property, {}, 0, core);
        row("the window manager's ping", Client_Message(Protocols, Ping), Kind::Other);
        row("another message naming the close", Client_Message(Ping, Delete_Window), Kind::Other);
        row("the close in 8-bit data", Client_Message(Protocols, Delete_Window, 8), Kind::Other);
        // The same bytes as the title-bar close; without the display's atoms there is nothing to
        // recognise them by.
        row("the close, no display asked", Client_Message(Protocols, Delete_Window), Kind::Other,
            {}, 0, 0, false);
        key_row("a key pressed", Key(XCB_KEY_PRESS, 65), Kind::Key_Press, 65);
        key_row("a key released", Key(XCB_KEY_RELEASE, 36), Kind::Key_Release, 36);
        key_row("a key sent by another client", Key(XCB_KEY_PRESS | 0x80, 9), Kind::Key_Press, 9);
        // Key codes are unsigned bytes; read as signed, 255 would come out as -1.
        key_row("the highest key code", Key(XCB_KEY_RELEASE, 255), Kind::Key_Release, 255);
        // The bytes are a valid button press, so only the type name can make the decoder turn them
        // away.
        row("another system's message", Core_Button(XCB_BUTTON_PRESS, 1, 3, 3), Kind::Other, {}, 0,
            0, true, "windows_generic_MSG");
    }
    void events() {
        QFETCH(QByteArray, type);
        QFETCH(QByteArray, message);
        QFETCH(bool, atoms_known);
        QFETCH(int, kind);
        QFETCH(QPoint, at);
        QFETCH(int, button);
        QFETCH(quint32, time);
        QFETCH(int, key);
        // The decoder gets a bare pointer without a length, so message must stay alive and hold a
        // whole event during the call.
        const Window_Event event = Decode_Window_Event(type, message.constData(),
                                                       atoms_known ? Atoms : Close_Request_Atoms{});
        QCOMPARE(int(event.kind), kind);
        if (event.kind == Kind::Other)
            return;
        QCOMPARE(event.window, quintptr{Window});
        QCOMPARE(event.at, at);
        QCOMPARE(event.button, button);
        QCOMPARE(event.time, time);
        QCOMPARE(event.key, key);
        // The property is set for a property change alone; presses, releases, keys and close
        // requests must leave it at 0.
        QCOMPARE(event.property, event.kind == Kind::Property ? Wm_Name : 0u);
    }

    // Without a display there is nothing to ask.
    void no_display() {
        // Zero is the X protocol's "no atom", so the result says that nothing was found, and a
        // null connection must be survived rather than used.
        const Close_Request_Atoms atoms = Find_Close_Request_Atoms(nullptr);
        QCOMPARE(atoms.protocols, 0u);
        QCOMPARE(atoms.delete_window, 0u);
        QCOMPARE(Find_Time_Property(nullptr), 0u);
        QVERIFY(!Ask_Display_Time(nullptr, Window, 1));
    }
};

QTEST_GUILESS_MAIN(Tst_Window_Events)
#include "tst_window_events.moc"
