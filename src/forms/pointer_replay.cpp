#include "forms/pointer_replay.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

namespace {

// The focus as a press (policy: Qt::ClickFocus) or a wheel turn (Qt::WheelFocus) gives it: to the
// first open control under the pointer, from the innermost out, that takes it so, unless one that
// holds the pointer has it already.
void Give_Pointer_Focus(QWidget& window, QPoint at, Qt::FocusPolicy policy) {
    QWidget* widget = window.childAt(at);
    if (!widget)
        return;
    QPoint local = widget->mapFrom(&window, at);
    for (; widget; widget = widget->parentWidget()) {
        if (widget->isEnabled() && widget->rect().contains(local) && Takes_Focus(*widget, policy)) {
            widget->setFocus(Qt::MouseFocusReason);
            return;
        }
        const QWidget* focused = widget->focusProxy() ? widget->focusProxy() : widget;
        if (widget->isWindow() || focused->hasFocus())
            return;
        local += widget->pos();
    }
}

// The turn to the control under the pointer and on to the one it lies in while none takes it (a
// number field's edit leaves it to the field).
void Give_Wheel(QWidget& window, const Given_Pointer& input) {
    if (QApplication::activePopupWidget())
        return;
    const QPoint at = input.position.toPoint();
    Give_Pointer_Focus(window, at, Qt::WheelFocus);
    QWidget* widget = window.childAt(at);
    if (!widget)
        widget = &window;
    QPointF local = widget->mapFrom(&window, input.position);
    for (QPointer<QWidget> target = widget; target; target = target->parentWidget()) {
        QWheelEvent turn(local, input.global, input.pixel_delta, input.angle_delta, input.buttons,
                         input.modifiers, input.phase, input.inverted, input.source, input.device);
        turn.setTimestamp(input.timestamp);
        if (QCoreApplication::sendEvent(target, &turn) && turn.isAccepted())
            return;
        if (!target || target->isWindow() || target->testAttribute(Qt::WA_NoMousePropagation))
            return;
        local += target->pos();
    }
}

// What a click and a turn share.
Given_Pointer Given_Point(const QSinglePointEvent& event) {
    Given_Pointer input;
    input.type = event.type();
    input.position = event.position();
    input.global = event.globalPosition();
    input.buttons = event.buttons();
    input.modifiers = event.modifiers();
    input.device = event.pointingDevice();
    input.timestamp = event.timestamp();
    return input;
}

} // namespace

Given_Pointer Given(const QMouseEvent& event) {
    Given_Pointer input = Given_Point(event);
    input.button = event.button();
    return input;
}

Given_Pointer Given(const QWheelEvent& event) {
    Given_Pointer input = Given_Point(event);
    input.pixel_delta = event.pixelDelta();
    input.angle_delta = event.angleDelta();
    input.phase = event.phase();
    input.inverted = event.inverted();
    input.source = event.source();
    return input;
}

bool Takes_Focus(const QWidget& widget, Qt::FocusPolicy policy) {
    const QWidget* proxy = &widget;
    while (proxy->focusProxy())
        proxy = proxy->focusProxy();
    return (widget.focusPolicy() & policy) == policy && (proxy->focusPolicy() & policy) == policy;
}

void Replay_Pointer(QWidget& window, const Given_Pointer& input) {
    if (input.type == QEvent::Wheel) {
        Give_Wheel(window, input);
        return;
    }
    if (input.type == QEvent::MouseButtonPress || input.type == QEvent::MouseButtonDblClick)
        Give_Pointer_Focus(window, input.position.toPoint(), Qt::ClickFocus);
    // To the window, so that Qt finds the control under the pointer, or the one its press went to.
    QMouseEvent event(input.type, input.position, input.position, input.global, input.button,
                      input.buttons, input.modifiers, input.device);
    event.setTimestamp(input.timestamp);
    QCoreApplication::sendEvent(window.windowHandle(), &event);
}
