#pragma once

// Input given to a window as the xcb platform gives it: its X11 event to the native event filters,
// then what none of them took to Qt's input handling.

#include "support/window_system_events.h"

#include <QWidget>
#include <QWindow>
#include <QtTest>

namespace window_system {

// The xcb platform's way with a button of the pointer pressed or released at a place of window
// (1 left, 2 middle, 3 right): the native filters first; what none of them took is handed to Qt's
// input handling through the same entry the platform uses. As QTest gives it, but runs nothing
// else: its clicks dispatch the queue after them.
inline void Give_Button(QWidget& window, bool press, int button, QPoint at) {
    if (Filter_Native(Input_Extension_Button(press, static_cast<quint32>(button),
                                             static_cast<quint32>(window.internalWinId()), at)))
        return;
    const Qt::MouseButton pressed = button == 1   ? Qt::LeftButton
                                    : button == 2 ? Qt::MiddleButton
                                                  : Qt::RightButton;
    QWindow* handle = window.windowHandle();
    QTestPrivate::qtestMouseButtons.setFlag(pressed, press);
    QTest::lastMouseTimestamp += 1000; // never a double click
    qt_handleMouseEvent(handle, at, handle->mapToGlobal(at), QTestPrivate::qtestMouseButtons,
                        pressed, press ? QEvent::MouseButtonPress : QEvent::MouseButtonRelease,
                        Qt::NoModifier, QTest::lastMouseTimestamp);
}

} // namespace window_system
