#pragma once

#include "forms/box_press.h"
#include "forms/key_repeats.h"
#include "platform/window_events.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>

#include <functional>
#include <optional>
#include <utility>

class QAbstractButton;
class QDialog;
class QEvent;
class QInputEvent;
class QKeyEvent;
class QMouseEvent;
class QWidget;

// The display's names of a title-bar close, asked of it once; a test without a display sets them.
Close_Request_Atoms& Display_Close_Request_Atoms();

// From now on notes the display's time of each key the user presses, whichever window it goes to
// and whoever takes it: typing that goes on into a box is a run begun before it.
void Watch_Key_Presses();

// Watches the user's input while a box or a form runs its loop, so that it answers only what the
// user gave it once it could be seen (Judge_Box_Press). A box blocks the windows behind it as soon
// as it is shown, but it is on the screen only once the window system has mapped it and the
// program has drawn it: on a busy display, or under a compositor, some hundred milliseconds later.
// - A Close of owner, the window the box is asked for, that the user gave before then reaches the
//   program after the box blocks its window, and Qt drops it before any event filter sees it. The
//   window system's own events still show it: the watch calls given once, at once. A Close is what
//   it is at rest: the left button pressed and released on a close control of owner, or owner's
//   title-bar close. Nothing counts for a window that another modal window blocked before the box.
// - A message box takes no press before it was drawn or within the platform's double-click
//   interval after, no key held since before it, and no run of typing begun before it: such a
//   press is dropped with its release, and the box waits for the user. A click meant for the
//   window under it would land on its button; a key would answer it (Return its default button,
//   Space its focused one, a letter its button).
// - A form the user's click or key opened takes every key typed after that click, in order: the
//   keys kept for it before it showed (form_type_ahead.h) first, then those the display gave a
//   window it blocks before it had the focus, then the rest as they come; only the repeats of a
//   key held since before the click are dropped. A form the program opened of its own takes what
//   is typed into its fields so too, but judges a key that would press one of its buttons
//   (Return, Enter, Escape, Space on a button, a mnemonic) as a box's.
class Box_Input_Watch : public QObject, public QAbstractNativeEventFilter {
public:
    Box_Input_Watch(QDialog& box, const QWidget* owner, bool opened_by_user,
                    std::function<void()> given);
    ~Box_Input_Watch() override;
    Box_Input_Watch(const Box_Input_Watch&) = delete;
    Box_Input_Watch& operator=(const Box_Input_Watch&) = delete;

    // Gives the Close found, once the box's loop has ended: clicks its control, or closes owner.
    void Give() const;

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override;

protected:
    // Notes the box's first paint, and judges the input that reaches the box.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Button(const Window_Event& event);
    // Keeps the latest of the display's times seen before the box was drawn.
    void Note_Time(quint32 time);
    // A title-bar close of the time the window manager gave: before the box was on the screen.
    bool Given_Before_Box(quint32 time) const;
    void Found();
    void Painted();
    void Drawn(std::optional<quint32> at);

    // A form's typed keys that the display sent to a window the form blocks, before it gave the
    // form the focus: kept, and sent again to the form once it has it. True when message is kept.
    bool Keep_For_Form(const Window_Event& event, const void* message);
    void Form_Activated();
    // Gives the form the keys kept for it before it showed, then sends those the display gave.
    void Give_Kept();
    void Send_Kept();

    // True when the input is dropped. target: the widget it is given to first.
    bool Drop_Key(const QWidget& target, QKeyEvent& event);
    bool Drop_Form_Key(const QKeyEvent& event, int id, bool repeat);
    // A key pressed before the box was drawn, wherever it went: a run may begin there.
    void Typed_Before(quint32 time);
    bool Drop_Mouse(const QMouseEvent& event);
    // The press's time on the watch's clock: the display's where it gives times, else the
    // program's as the press comes.
    quint32 Time_Of(const QInputEvent& event) const;
    // What is known of a press as it comes, but whether it is held and how typing ran before it.
    Box_Press Press_Of(const QInputEvent& event);
    // One event reaches the filter once for each widget it is offered to: judged once.
    bool Judged_Before(const QEvent* event, bool& verdict) const;
    void Note_Verdict(const QEvent* event, bool verdict);

    QDialog& box_;
    const bool message_box_;
    const bool users_form_;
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

    QElapsedTimer clock_;    // the watch's clock where the display gives no times
    quint32 painted_at_ = 0; // the first paint, on the watch's clock
    std::optional<quint32> drawn_at_;
    // Keys by the display's code where it gives one, else by Qt's key.
    QSet<int> held_keys_;     // down since before the box, not yet released
    QSet<int> dropped_keys_;  // pressed, dropped, not yet released
    QSet<int> taken_keys_;    // pressed, taken, not yet released: their repeats are the box's
    QSet<int> own_keys_;      // a form's keys pressed since it was opened
    int dropped_buttons_ = 0; // Qt::MouseButtons whose press was dropped
    std::optional<Typing_Run> run_;
    Key_Repeats repeats_;
    const QEvent* judged_ = nullptr;
    int judged_type_ = 0;
    quint64 judged_time_ = 0;
    bool judged_verdict_ = false;

    bool activated_ = false;
    bool given_kept_ = false; // the keys kept before the form showed are given
    QList<QByteArray> kept_keys_;
    int keys_on_their_way_ = 0;
};
