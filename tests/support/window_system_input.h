#pragma once

// Input given to a window as the xcb platform gives it: its X11 event to the native event filters,
// then what none of them took to Qt's input handling.

#include "support/window_system_events.h"

#include <QCoreApplication>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>
#include <QtTest/qtestspontaneevent.h>
#include <QtTest>

namespace window_system {

// The xcb platform's way with a button of the pointer pressed or released at a place of window
// (1 left, 2 middle, 3 right): the native filters first; what none of them took is handed to Qt's
// input handling through the same entry the platform uses. As QTest gives it, but runs nothing
// else: its clicks dispatch the queue after them.
// after_ms: the time since the pointer's last input; a press within the platform's double-click
// interval of the one before at the same place is a double click, as Qt makes it of the platform's.
inline void Give_Button(QWidget& window, bool press, int button, QPoint at, int after_ms = 1000) {
    if (Filter_Native(Input_Extension_Button(press, static_cast<quint32>(button),
                                             static_cast<quint32>(window.internalWinId()), at)))
        return;
    const Qt::MouseButton pressed = button == 1   ? Qt::LeftButton
                                    : button == 2 ? Qt::MiddleButton
                                                  : Qt::RightButton;
    QWindow* handle = window.windowHandle();
    QTestPrivate::qtestMouseButtons.setFlag(pressed, press);
    QTest::lastMouseTimestamp += static_cast<ulong>(after_ms);
    qt_handleMouseEvent(handle, at, handle->mapToGlobal(at), QTestPrivate::qtestMouseButtons,
                        pressed, press ? QEvent::MouseButtonPress : QEvent::MouseButtonRelease,
                        Qt::NoModifier, QTest::lastMouseTimestamp);
}

// The pointer moved to a place of window, the buttons that are down held.
inline void Give_Move(QWidget& window, QPoint at, int after_ms = 20) {
    QWindow* handle = window.windowHandle();
    QTest::lastMouseTimestamp += static_cast<ulong>(after_ms);
    qt_handleMouseEvent(handle, at, handle->mapToGlobal(at), QTestPrivate::qtestMouseButtons,
                        Qt::NoButton, QEvent::MouseMove, Qt::NoModifier, QTest::lastMouseTimestamp);
}

// A click of the left button at a point of window.
inline void Give_Click_At(QWidget& window, QPoint at) {
    Give_Button(window, true, 1, at);
    Give_Button(window, false, 1, at, 20);
}

// A click of the left button on control, or two as a double click.
inline void Give_Click(QWidget& control, bool twice = false) {
    QWidget& window = *control.window();
    const QPoint at = control.mapTo(&window, control.rect().center());
    Give_Click_At(window, at);
    if (!twice)
        return;
    Give_Button(window, true, 1, at, 20);
    Give_Button(window, false, 1, at, 20);
}

// One notch of the wheel towards the user at a place of window, as the xcb platform gives the
// wheel's button: its press and release to the native filters, then the turn, from the window
// system, to Qt's input handling.
inline void Give_Wheel(QWidget& window, QPoint at) {
    for (const bool press : {true, false})
        if (Filter_Native(
                Input_Extension_Button(press, 5, static_cast<quint32>(window.internalWinId()), at)))
            return;
    QWindow* handle = window.windowHandle();
    QTest::lastMouseTimestamp += 20;
    QWheelEvent turn(at, handle->mapToGlobal(at), QPoint(), QPoint(0, -120),
                     QTestPrivate::qtestMouseButtons, Qt::NoModifier, Qt::NoScrollPhase, false);
    turn.setTimestamp(QTest::lastMouseTimestamp);
    QSpontaneKeyEvent::setSpontaneous(&turn);
    QCoreApplication::instance()->notify(handle, &turn);
}

} // namespace window_system
