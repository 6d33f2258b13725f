#include "forms/box/box_gate.h"

#include "forms/box/box_actions.h"
#include "forms/box/close_controls.h"
#include "forms/box/display_key_watch.h"
#include "forms/box/form_type_ahead.h"
#include "forms/box/typed_keys.h"
#include "platform/program_state.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>

#include <optional>
#include <utility>

namespace {

// clang-format off
constexpr std::pair<Msg_Buttons, Msg_Result> Unshown_Answers[] = {
    {Msg_Buttons::Ok,            Msg_Result::Ok},
    {Msg_Buttons::Ok_Cancel,     Msg_Result::Cancel},
    {Msg_Buttons::Yes_No,        Msg_Result::No},
    {Msg_Buttons::Yes_No_Cancel, Msg_Result::Cancel},
    {Msg_Buttons::Retry_Cancel,  Msg_Result::Cancel},
};
// clang-format on

bool Is_Input(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Wheel:
        return true;
    default:
        return false;
    }
}

// While it lives, input for a window that runs no action reaches only what closes the window, and
// the user's Close of window is noted. A close control takes its input as at rest: its own
// handling tells which button and which key click it, and only its click is a Close.
class Only_Closes : public QObject {
public:
    // keeper: of the form the user opens, for which the keys it drops are kept in their order.
    Only_Closes(const QWidget* window, Form_Type_Ahead* keeper) : window_(window), keeper_(keeper) {
        if (window)
            for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
                if (Closes_Window(button))
                    QObject::connect(button, &QAbstractButton::clicked, this,
                                     [this] { closed_ = true; });
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~Only_Closes() override { QCoreApplication::instance()->removeEventFilter(this); }
    Only_Closes(const Only_Closes&) = delete;
    Only_Closes& operator=(const Only_Closes&) = delete;

protected:
    bool eventFilter(QObject* target, QEvent* event) override {
        if (!target->isWidgetType())
            return false;
        const auto* widget = static_cast<const QWidget*>(target);
        if (event->type() == QEvent::Close && widget == window_) {
            closed_ = true;
            return false;
        }
        if (!Is_Input(event->type()))
            return false;
        if (Grabbed_Click(widget, event))
            return true;
        if (Closes_Window(widget))
            return false;
        if (Box_Action::Of(widget->window()))
            return false;
        Keep_Key(*event);
        return true;
    }

public:
    // The keys it kept, taken.
    Kept_Keys Take_Keys() { return keys_.Take(); }

    // A close control whose press this filter took and whose release has not come yet.
    const QAbstractButton* Press_Taken() const {
        return Usable_Close_Control(pressed_) ? pressed_.data() : nullptr;
    }
    // The user closed the window, or clicked its close control, while the filter lived.
    bool Closed() const { return closed_; }

private:
    // The button whose release started the handler still holds the mouse: a left click on a
    // close control of the window in the same burst goes to that button, and is given to the
    // control instead, as the control would take it: pressed and released on it.
    bool Grabbed_Click(const QWidget* target, const QEvent* event) {
        if (event->type() != QEvent::MouseButtonPress &&
            event->type() != QEvent::MouseButtonRelease)
            return false;
        const auto* mouse = static_cast<const QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton)
            return false;
        auto* under = qobject_cast<QAbstractButton*>(
            QApplication::widgetAt(mouse->globalPosition().toPoint()));
        const bool on_close =
            under && under != target && under->window() == window_ && Usable_Close_Control(under);
        if (event->type() == QEvent::MouseButtonPress) {
            pressed_ = on_close ? under : nullptr;
            return on_close;
        }
        const bool taken = pressed_ != nullptr;
        const bool click = on_close && pressed_ == under;
        pressed_ = nullptr;
        if (click)
            under->click();
        return taken;
    }

    void Keep_Key(const QEvent& event) {
        if (keeper_ && event.spontaneous() &&
            (event.type() == QEvent::KeyPress || event.type() == QEvent::KeyRelease))
            keys_.Add(static_cast<const QKeyEvent&>(event));
    }

    const QWidget* window_;
    Form_Type_Ahead* const keeper_;
    QPointer<QAbstractButton> pressed_;
    bool closed_ = false;
    Typed_Keys keys_;
};

const QAbstractButton* Close_Control_Down(const QWidget* window) {
    if (!window)
        return nullptr;
    for (const QAbstractButton* button : window->findChildren<QAbstractButton*>())
        if (button->isDown() && Usable_Close_Control(button))
            return button;
    return nullptr;
}

// Longer than any click a hand gives; a mouse held down longer is a drag, not a click.
constexpr int Half_Click_Wait_Ms = 1000;

// The press of a close control a wait was bounded for, and its bound: every look before the box
// shares it, so that one press holds a box once.
struct Held_Press {
    QPointer<const QAbstractButton> control;
    QDeadlineTimer bound;
};

Held_Press& Held_Close_Press() {
    static Held_Press held;
    return held;
}

// The user pressed a close control and the release is still on its way: a box shown now would
// drop it and the Close with it, so the release is waited for here and clicks the control. A drag
// off the control leaves it up and clicks nothing.
void Finish_Close_Click(const Only_Closes& filter, const QPointer<const QWidget>& window) {
    const auto down = [&] {
        const QAbstractButton* taken = filter.Press_Taken();
        return taken ? taken : Close_Control_Down(window);
    };
    const QAbstractButton* control = down();
    Held_Press& held = Held_Close_Press();
    if (!control) {
        held = {};
        return;
    }
    if (held.control != control)
        held = {control, QDeadlineTimer(Half_Click_Wait_Ms)};
    QTimer bound;
    bound.setSingleShot(true);
    bound.start(static_cast<int>(held.bound.remainingTime()));
    while (bound.isActive() && down())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    if (!down())
        held = {};
}

// What the window system handed over on the sync, dispatched before the box's loop could drop it.
void Dispatch_Fetched_Input() {
    QEventLoop loop;
    QTimer::singleShot(5, &loop, &QEventLoop::quit);
    loop.exec();
}

// A failure is told even after a Close: the window closing must not pass for the step's success.
std::optional<Msg_Result> Answer_Before_Box(const Msg_Box_Request& request) {
    if (!Close_Kept_Before_Box(request.owner) || request.kind == Msg_Kind::Failure)
        return std::nullopt;
    return Unshown_Answer(request.buttons);
}

void Install_Box_Gate() {
    [[maybe_unused]] static const bool installed =
        (Box_Gate_Service().exchange(Answer_Before_Box), true);
}
} // namespace

Msg_Result Unshown_Answer(Msg_Buttons buttons) {
    for (const auto& [asked, answer] : Unshown_Answers)
        if (asked == buttons)
            return answer;
    return Msg_Result::Cancel;
}

bool Close_Kept_Before_Box(const QWidget* owner, Form_Type_Ahead* keeper) {
    const QWidget* window = Box_Window(owner);
    const bool stop_before = Abort_Flag != 0;
    bool closed_here = false;
    {
        Only_Closes filter(window, keeper);
        Pump_Messages();
        // A click still on its way from the window system (the display's queue) arrives now.
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
            QGuiApplication::sync();
            Dispatch_Fetched_Input();
        }
        const QPointer<const QWidget> watched(window);
        Finish_Close_Click(filter, watched);
        if (!watched)
            window = nullptr;
        closed_here = window && filter.Closed();
        if (keeper)
            keeper->Keep(filter.Take_Keys());
    }
    // A window that runs no action stops the job that holds the link on its Close: the box is for
    // a job its user has left.
    const bool stopped_here = closed_here && !stop_before && Abort_Flag != 0 && Link_Busy != 0;
    return window && (Close_Kept_For(window) || (stopped_here && !Box_Action::Of(window)));
}

void Install_Window_Watches() {
    Install_Box_Gate();
    Watch_Display_Keys();
}
