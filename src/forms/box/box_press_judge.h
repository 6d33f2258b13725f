#pragma once

// Judges each press that reaches a box in its loop by a box's rule (Judge_Box_Press), so that it
// answers only what the user gave it once it could be seen.
// - A message box takes no press before it was drawn or within the platform's double-click
//   interval after, no key held since before it, and no run of typing begun before it: such a
//   press is dropped with its release, and the box waits for the user. A click meant for the
//   window under it would land on its button; a key would answer it (Return its default button,
//   Space its focused one, a letter its button).
// - A form the program opened of its own takes what is typed into its fields, but judges a key
//   that would press one of its buttons (Return, Enter, Escape, Space on a button, a mnemonic) by
//   the same rule. A form's clicks go where the user sees them land.
// A form the user opened has no judge: it takes the keys typed for it (Form_Own_Keys).

#include "forms/box/box_press.h"
#include "forms/box/key_repeats.h"

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QSet>

#include <optional>

class Box_Drawn_Mark;
class QDialog;
class QInputEvent;
class QKeyEvent;
class QMouseEvent;
class QWidget;

class Box_Press_Judge : public QObject, public QAbstractNativeEventFilter {
public:
    Box_Press_Judge(QDialog& box, Box_Drawn_Mark& mark);
    ~Box_Press_Judge() override;
    Box_Press_Judge(const Box_Press_Judge&) = delete;
    Box_Press_Judge& operator=(const Box_Press_Judge&) = delete;

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // True when the input is dropped. target: the widget it is given to first.
    bool Drop_Key(const QWidget& target, QKeyEvent& event);
    bool Drop_Mouse(const QMouseEvent& event);
    // A key pressed before the box was drawn, wherever it went: a run may begin there.
    void Typed_Before(quint32 time);
    // What is known of a press as it comes, but whether it is held and how typing ran before it.
    Box_Press Press_Of(const QInputEvent& event);
    // One event reaches the filter once for each widget it is offered to: judged once.
    bool Judged_Before(const QEvent* event, bool& verdict) const;
    void Note_Verdict(const QEvent* event, bool verdict);

    QDialog& box_;
    const bool message_box_;
    Box_Drawn_Mark& mark_;
    // Keys by the display's code where it gives one, else by Qt's key.
    QSet<int> held_keys_;     // down since before the box, not yet released
    QSet<int> dropped_keys_;  // pressed, dropped, not yet released
    QSet<int> taken_keys_;    // pressed, taken, not yet released: their repeats are the box's
    int dropped_buttons_ = 0; // Qt::MouseButtons whose press was dropped
    std::optional<Typing_Run> run_;
    Key_Repeats repeats_;
    const QEvent* judged_ = nullptr;
    int judged_type_ = 0;
    quint64 judged_time_ = 0;
    bool judged_verdict_ = false;
};
