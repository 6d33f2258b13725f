#pragma once

#include <QAbstractNativeEventFilter>
#include <QPoint>
#include <QPointer>

#include <functional>

class QAbstractButton;
class QWidget;

// A box blocks the windows behind it as soon as it is shown, but the window system puts it on the
// screen some time later: a busy X server takes a few hundred milliseconds. A click the user gives
// in between on a close control of a blocked window reaches the program after the box blocks that
// window, and Qt drops it before any event filter sees it. The window system's own events still
// show it: while it lives, this watch finds such a click and calls given once, at once.
class Unseen_Box_Close : public QAbstractNativeEventFilter {
public:
    Unseen_Box_Close(const QWidget& box, std::function<void()> given);
    ~Unseen_Box_Close() override;
    Unseen_Box_Close(const Unseen_Box_Close&) = delete;
    Unseen_Box_Close& operator=(const Unseen_Box_Close&) = delete;

    // The close control clicked before the box was first on the screen, or null.
    QAbstractButton* Control() const { return clicked_; }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override;

private:
    // A left button went down (press) or up at local of the native window.
    void Button(quintptr window, QPoint local, bool press);
    quintptr Box_Window() const;
    bool On_Screen() const;

    const QWidget& box_;
    std::function<void()> given_;
    bool exposed_ = false;
    QPointer<QAbstractButton> pressed_;
    QPointer<QAbstractButton> clicked_;
};
