#pragma once

// Typing as the xcb platform hands it over: each key's X11 event to the native event filters, then
// what none of them took to Qt's key handling, for the window that has the focus.

#include "support/window_system_events.h"

#include <QElapsedTimer>
#include <QString>
#include <QWidget>
#include <QWindow>
#include <QtTest>

namespace window_system {

// A character of a name (or Return, '\r', Tab, '\t', Escape, '\x1b', or the arrows Right and
// Down, u'→' and u'↓') as a key of a standard keyboard: Qt's key, its modifiers and the display's
// code of the key (the evdev layout's).
struct Keyboard_Key {
    int key = 0;
    Qt::KeyboardModifiers modifiers;
    quint8 code = 0;
};

inline Keyboard_Key Key_Of(QChar character) {
    if (character == u'→')
        return {Qt::Key_Right, Qt::NoModifier, 114};
    if (character == u'↓')
        return {Qt::Key_Down, Qt::NoModifier, 116};
    if (character == u'\r')
        return {Qt::Key_Return, Qt::NoModifier, 36};
    if (character == u'\t')
        return {Qt::Key_Tab, Qt::NoModifier, 23};
    if (character == u'\x1b')
        return {Qt::Key_Escape, Qt::NoModifier, 9};
    // The rows of the keyboard and the display's code of each row's first key.
    struct Row {
        const char* keys;
        quint8 first;
    };
    constexpr Row Rows[] = {
        {"1234567890", 10}, {"qwertyuiop", 24}, {"asdfghjkl", 38}, {"zxcvbnm", 52}, {" ", 65}};
    const QChar lower = character.toLower();
    for (const Row& row : Rows)
        for (int i = 0; row.keys[i] != '\0'; ++i)
            if (lower == QLatin1Char(row.keys[i])) {
                const int key =
                    lower == u' ' ? int(Qt::Key_Space) : QChar(lower).toUpper().unicode();
                return {key, character.isUpper() ? Qt::ShiftModifier : Qt::NoModifier,
                        static_cast<quint8>(row.first + i)};
            }
    return {};
}

// The display's time, counted from the first key given.
inline quint32 Display_Time() {
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return 10000 + static_cast<quint32>(clock.elapsed());
}

// The key of a character pressed or released, given to window.
inline void Give_Key_Half(QWidget& window, QChar character, bool press) {
    const Keyboard_Key typed = Key_Of(character);
    QVERIFY2(typed.code != 0, qPrintable(QString(character)));
    if (Filter_Native(
            Core_Key(press, typed.code, static_cast<quint32>(window.winId()), Display_Time())))
        return;
    const bool arrow = typed.key == Qt::Key_Right || typed.key == Qt::Key_Down;
    qt_handleKeyEvent(window.windowHandle(), press ? QEvent::KeyPress : QEvent::KeyRelease,
                      typed.key, typed.modifiers, arrow ? QString() : QString(character));
}

// One character typed into window, pressed and released.
inline void Give_Key(QWidget& window, QChar character) {
    Give_Key_Half(window, character, true);
    Give_Key_Half(window, character, false);
}

} // namespace window_system
