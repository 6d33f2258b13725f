#pragma once

// The input the user gives a window while one of its actions runs, kept for it until the action
// has ended and judged then: his keys, and among them what he did with the pointer on the window
// (the presses of any button, the moves with a button down, the releases, a second or third press
// of a double or triple click, the wheel's turns). A click on a control acts only in its place
// among the keys: one into a field (an edit, a drop-down list) or on a control that the action left
// open (a tab strip, a list, a check box, a button), given back whole, does what it does at rest
// (the page chosen, the caret where it landed, a word or the line selected, a range dragged, the
// selection pasted, the field's menu opened) and the keys after it act on that. A click on a
// control the action closed did nothing: the keys after it were not meant for the control he left,
// and are dropped. The window's closing control acts at once, as the window's Close. A click on
// nothing that takes the focus (a label, an empty spot) or on a control that was greyed before the
// action changes nothing, as at rest. A wheel turn is given back in its place to the control under
// the pointer and does what it does at rest (a list's item or a number steps); where the wheel
// gives that control the focus, the keys after it go there. How it is given back is
// pointer_replay.h's. Whether input came during the action is the display's to say: at its end the
// display is asked for its time, and what it took before that and the program reads only now is
// kept as well.

#include "forms/box/typed_keys.h"
#include "forms/pointer_replay.h"

#include <QAbstractNativeEventFilter>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QWidget>

#include <cstddef>
#include <vector>

class QMouseEvent;
class QWheelEvent;

class Input_Meanwhile : public QObject, public QAbstractNativeEventFilter {
public:
    // closed: the controls the action closed that were open before it; any other that is shut
    // was greyed to the user.
    Input_Meanwhile(const QWidget* window, const QList<QWidget*>& closed);
    ~Input_Meanwhile() override;
    Input_Meanwhile(const Input_Meanwhile&) = delete;
    Input_Meanwhile& operator=(const Input_Meanwhile&) = delete;

    // Reads until the display has handed over all it took before now, the action's end on its
    // clock; at once without a display or where nothing would be given.
    void Read_To_End();
    // The kept input to window, as the window system gives it, so that each key reaches the
    // control that has the focus then; none once a box or form was asked or the link was opened.
    void Give(QWidget& window);

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override;

protected:
    bool eventFilter(QObject* target, QEvent* event) override;

private:
    // From a press with no button down to the release of the last: one click, double clicks and
    // drags being one each press; or one turn of the wheel.
    struct Gesture {
        std::size_t after_keys;  // how many of the kept keys came before its first press
        QPointer<QWidget> aimed; // the control under the pointer at that press
        bool at_control;         // false: nothing there takes the focus, or it was greyed
        bool wheel;
        bool left_open; // the action left it open
        bool closes;    // the window's closing control
    };
    struct Pointer_Input {
        std::size_t after_keys;
        std::size_t gesture;
        Given_Pointer event;
    };

    void Asked(const QWidget& dialog);
    bool Pointed(const QMouseEvent& event);
    void Wheeled(const QWheelEvent& event);
    // The control a press or a turn at the window's point was aimed at, and whether it counts.
    Gesture Aimed_At(std::size_t after_keys, const QPointF& global, bool wheel) const;
    bool Greyed(const QWidget& control) const;
    std::size_t Keys_Before(quint64 time, std::size_t not_below) const;

    QPointer<const QWidget> window_;
    QList<QPointer<QWidget>> closed_;
    Typed_Keys keys_;
    std::vector<Gesture> gestures_;
    std::vector<Pointer_Input> pointer_;
    bool button_down_ = false; // a gesture kept here goes on
    std::size_t pressed_ = 0;  // the gesture whose button is down
    bool asked_ = false;       // a box or a form showed
    bool linked_ = false;      // a job held the link
    bool answered_ = false;    // the display told its time at the action's end
    quint32 time_property_ = 0;
};
