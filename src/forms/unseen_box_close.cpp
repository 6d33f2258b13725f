#include "forms/unseen_box_close.h"

#include "forms/form_core.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QWidget>
#include <QWindow>

#include <cstring>

#ifdef Q_OS_WIN
#include <windows.h>
#include <windowsx.h>
#endif

namespace {

#ifndef Q_OS_WIN
// The X11 events read here, by their places on the wire. Qt takes the pointer's buttons from the
// input extension's generic events, whose fields after the first 32 bytes libxcb moves 4 bytes on
// to fit its full sequence number; without that extension they come as core events.
constexpr quint8 X_Button_Press = 4;
constexpr quint8 X_Button_Release = 5;
constexpr quint8 X_Expose = 12;
constexpr quint8 X_Generic_Event = 35;
constexpr quint16 XI_Button_Press = 4;
constexpr quint16 XI_Button_Release = 5;
constexpr quint32 Left_Button = 1;

template <class T> T Field(const void* message, std::size_t offset) {
    T value;
    std::memcpy(&value, static_cast<const char*>(message) + offset, sizeof value);
    return value;
}
#endif

} // namespace

Unseen_Box_Close::Unseen_Box_Close(const QWidget& box, std::function<void()> given)
    : box_(box), given_(std::move(given)) {
    QCoreApplication::instance()->installNativeEventFilter(this);
}

Unseen_Box_Close::~Unseen_Box_Close() {
    QCoreApplication::instance()->removeNativeEventFilter(this);
}

quintptr Unseen_Box_Close::Box_Window() const {
    const QWindow* handle = box_.windowHandle();
    return handle && handle->handle() ? handle->winId() : 0;
}

bool Unseen_Box_Close::On_Screen() const {
    return exposed_ || (box_.windowHandle() && box_.windowHandle()->isExposed());
}

bool Unseen_Box_Close::nativeEventFilter(const QByteArray& type, void* message, qintptr*) {
    if (clicked_)
        return false;
#ifdef Q_OS_WIN
    if (type != "windows_generic_MSG")
        return false;
    const auto* msg = static_cast<const MSG*>(message);
    const auto window = reinterpret_cast<quintptr>(msg->hwnd);
    if (msg->message == WM_PAINT && window == Box_Window())
        exposed_ = true;
    else if (msg->message == WM_LBUTTONDOWN || msg->message == WM_LBUTTONUP)
        Button(window, {GET_X_LPARAM(msg->lParam), GET_Y_LPARAM(msg->lParam)},
               msg->message == WM_LBUTTONDOWN);
#else
    if (type != "xcb_generic_event_t")
        return false;
    const auto kind = static_cast<quint8>(Field<quint8>(message, 0) & 0x7f);
    if (kind == X_Expose && Field<quint32>(message, 4) == Box_Window()) {
        exposed_ = true;
    } else if (kind == X_Generic_Event) {
        // Qt selects no other generic events with these types on its windows.
        const auto xi = Field<quint16>(message, 8);
        if ((xi == XI_Button_Press || xi == XI_Button_Release) &&
            Field<quint32>(message, 16) == Left_Button)
            Button(Field<quint32>(message, 24),
                   {Field<qint32>(message, 44) >> 16, Field<qint32>(message, 48) >> 16},
                   xi == XI_Button_Press);
    } else if ((kind == X_Button_Press || kind == X_Button_Release) &&
               Field<quint8>(message, 1) == Left_Button) {
        Button(Field<quint32>(message, 12),
               {Field<qint16>(message, 24), Field<qint16>(message, 26)}, kind == X_Button_Press);
    }
#endif
    return false;
}

void Unseen_Box_Close::Button(quintptr window, QPoint local, bool press) {
    // A press the user gave on the box once it was on the screen was meant for the box, which
    // drops it as any modal box does; a press before it still ends in its click.
    if (press && On_Screen())
        return;
    // The native window may be a control's own, once anything asked for a control's handle.
    QWidget* native = QWidget::find(static_cast<WId>(window));
    QWidget* top = native ? native->window() : nullptr;
    if (!top || top == &box_)
        return;
    QAbstractButton* control = nullptr;
    for (QWidget* under = top->childAt(native->mapTo(top, local)); under && !control;
         under = under->parentWidget())
        control = qobject_cast<QAbstractButton*>(under);
    const bool closes =
        control && Closes_Window(control) && control->isVisible() && control->isEnabled();
    if (press) {
        pressed_ = closes ? control : nullptr;
        return;
    }
    // Released off the control it was pressed on: a drag, no click.
    if (closes && pressed_ == control) {
        clicked_ = control;
        given_();
    }
    pressed_ = nullptr;
}
