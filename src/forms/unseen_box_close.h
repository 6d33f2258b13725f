#pragma once

#include "platform/window_events.h"

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QPointer>
#include <QSet>

#include <functional>

class QAbstractButton;
class QEvent;
class QWidget;

// A box blocks the windows behind it as soon as it is shown, but it is on the screen only once the
// window system has mapped it and the program has drawn it: on a busy display some hundred
// milliseconds later. A Close the user gives in between reaches the program after the box blocks
// its window, and Qt drops it before any event filter sees it. The window system's own events
// still show it: while it lives, this watch finds such a Close of owner, the window the box is
// asked for, and calls given once, at once. A Close is what it is at rest: the left button pressed
// and released on a close control of owner, or owner's title-bar close. Nothing counts for a
// window that another modal window blocked before the box: Qt drops its input at rest too.
// A key given meanwhile reaches the box once the window system gives it the focus, and would
// answer a question the user never saw (Return its default button, Space its focused one, a letter
// its button): for every box, whichever window it is asked for, the watch drops it with its
// release and its repeats while it is held, and the box waits for the user.
// The display's names of a title-bar close, asked of it once; a test without a display sets them.
Close_Request_Atoms& Display_Close_Request_Atoms();

class Unseen_Box_Close : public QObject, public QAbstractNativeEventFilter {
public:
    Unseen_Box_Close(const QWidget& box, const QWidget* owner, std::function<void()> given);
    ~Unseen_Box_Close() override;
    Unseen_Box_Close(const Unseen_Box_Close&) = delete;
    Unseen_Box_Close& operator=(const Unseen_Box_Close&) = delete;

    // Gives the Close found, once the box's loop has ended: clicks its control, or closes owner.
    void Give() const;

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override;

protected:
    // Notes the box's first paint: it is on the screen once the display has drawn what it sent.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Button(const Window_Event& event);
    // True when the key's report is dropped: its press was given before the box was on the screen.
    bool Drop_Key(const Window_Event& event);
    // Keeps the latest of the display's times seen before the box was drawn.
    void Note_Time(quint32 time);
    // A title-bar close of the time the window manager gave: before the box was on the screen.
    bool Given_Before_Box(quint32 time) const;
    void Found();

    const QWidget& box_;
    QPointer<QWidget> owner_;
    std::function<void()> given_;
    Close_Request_Atoms atoms_;
    quint32 time_property_ = 0; // 0: no display to ask for its time
    bool painted_ = false;
    bool drawn_ = false;
    bool found_ = false;
    QPointer<QAbstractButton> pressed_;
    QPointer<QAbstractButton> clicked_;
    Window_Event last_input_;
    quint32 before_drawn_ = 0;
    // The keys whose press was dropped and that are still down, and the last of their releases:
    // a key held down repeats as a release and a press of one time.
    QSet<int> keys_down_;
    Window_Event key_released_;
};
