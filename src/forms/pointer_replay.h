#pragma once

// A click or a wheel turn that the window system gave a window earlier, given to it again so that
// it does what it would have done then. Qt gives the focus by the controls' policy on a press or a
// turn (QApplication::notify, through giveFocusAccordingToFocusPolicy), hands a turn that a control
// leaves on up its parents, and gives the window no turn while a popup is open (QWidgetWindow's
// wheel handling); it does all of that only for input the window system gave, not for an event the
// program sends, so this mirrors it. Read from Qt 6.4.2; a later Qt that changes that dispatch must
// be compared with this.

#include <QEvent>
#include <QPoint>
#include <QPointF>
#include <Qt>

class QMouseEvent;
class QPointingDevice;
class QWheelEvent;
class QWidget;

// The pointer's input as the window system gave it to the window, kept by value: a Qt event shares
// its point with the device, which the next input moves.
struct Given_Pointer {
    QEvent::Type type = QEvent::None; // a press, move, release, double click or turn
    QPointF position;                 // in the window
    QPointF global;
    Qt::MouseButton button = Qt::NoButton;
    Qt::MouseButtons buttons;
    Qt::KeyboardModifiers modifiers;
    const QPointingDevice* device = nullptr;
    quint64 timestamp = 0;
    // A turn's.
    QPoint pixel_delta;
    QPoint angle_delta;
    Qt::ScrollPhase phase = Qt::NoScrollPhase;
    bool inverted = false;
    Qt::MouseEventSource source = Qt::MouseEventNotSynthesized;
};

Given_Pointer Given(const QMouseEvent& event);
Given_Pointer Given(const QWheelEvent& event);

// Whether widget, and the control it hands its focus to, take the focus by policy (Qt::ClickFocus
// for a press, Qt::WheelFocus for a turn).
bool Takes_Focus(const QWidget& widget, Qt::FocusPolicy policy);

// input given to window as the window system gave it: the focus where it gives it, then the event
// to the control under the pointer, or the one its press went to, or an open menu or list.
void Replay_Pointer(QWidget& window, const Given_Pointer& input);
