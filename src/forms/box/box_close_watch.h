#pragma once

// A Close of owner, the window a box is asked for, that the user gave before the box was on the
// screen reaches the program after the box blocks its window, and Qt drops it before any event
// filter sees it. The window system's own events still show it: the watch calls given once, at
// once. A Close is what it is at rest: the left button pressed and released on a close control of
// owner, or owner's title-bar close. Nothing counts for a window that another modal window blocked
// before the box.

#include "platform/window_events.h"

#include <QAbstractButton>
#include <QAbstractNativeEventFilter>
#include <QPointer>
#include <QWidget>

#include <functional>

class Box_Drawn_Mark;

class Box_Close_Watch : public QAbstractNativeEventFilter {
public:
    Box_Close_Watch(const QWidget* owner, const Box_Drawn_Mark& mark, std::function<void()> given);
    ~Box_Close_Watch() override;
    Box_Close_Watch(const Box_Close_Watch&) = delete;
    Box_Close_Watch& operator=(const Box_Close_Watch&) = delete;

    // Gives the Close found, once the box's loop has ended: clicks its control, or closes owner.
    void Give() const;

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override;

private:
    void Button(const Window_Event& event);
    // Keeps the latest of the display's times seen before the box was drawn.
    void Note_Time(quint32 time);
    // A title-bar close of the time the window manager gave: before the box was on the screen.
    bool Given_Before_Box(quint32 time) const;
    void Found();

    const Box_Drawn_Mark& mark_;
    QPointer<QWidget> owner_;
    std::function<void()> given_;
    Close_Request_Atoms atoms_;
    bool found_ = false;
    QPointer<QAbstractButton> pressed_;
    QPointer<QAbstractButton> clicked_;
    Window_Event last_input_;
    quint32 before_drawn_ = 0;
};
