#include "forms/window_action.h"

#include "forms/form.h"
#include "forms/form_core.h"
#include "forms/unseen_box_close.h"
#include "platform/program_state.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QLayout>
#include <QMouseEvent>
#include <QTimer>

#include <algorithm>
#include <optional>
#include <utility>

namespace {

// The actions that run now, innermost last.
QList<Window_Action*>& Running() {
    static QList<Window_Action*> running;
    return running;
}

// The window whose kept Close an action's end carries out now.
const QWidget*& Closing_Window() {
    static const QWidget* closing = nullptr;
    return closing;
}

// clang-format off
constexpr std::pair<Msg_Buttons, Msg_Result> Unshown_Answers[] = {
    {Msg_Buttons::Ok,            Msg_Result::Ok},
    {Msg_Buttons::Ok_Cancel,     Msg_Result::Cancel},
    {Msg_Buttons::Yes_No,        Msg_Result::No},
    {Msg_Buttons::Yes_No_Cancel, Msg_Result::Cancel},
    {Msg_Buttons::Retry_Cancel,  Msg_Result::Cancel},
};
// clang-format on

const Window_Action* Action_Of(const QWidget* window) {
    const QList<Window_Action*>& running = Running();
    const auto found =
        std::find_if(running.begin(), running.end(),
                     [window](const Window_Action* a) { return a->Window() == window; });
    return found == running.end() ? nullptr : *found;
}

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

// While it lives, input for a window that runs no action reaches only what closes the window.
class Only_Closes : public QObject {
public:
    Only_Closes() { QCoreApplication::instance()->installEventFilter(this); }
    ~Only_Closes() override { QCoreApplication::instance()->removeEventFilter(this); }
    Only_Closes(const Only_Closes&) = delete;
    Only_Closes& operator=(const Only_Closes&) = delete;

protected:
    bool eventFilter(QObject* target, QEvent* event) override {
        if (!target->isWidgetType())
            return false;
        const auto* widget = static_cast<const QWidget*>(target);
        if (event->type() == QEvent::Close && widget->isWindow()) {
            closed_.append(widget);
            return false;
        }
        if (!Is_Input(event->type()))
            return false;
        // The button whose release started the handler still holds the mouse: a click on a
        // close control in the same burst goes to it, and is given to the control instead.
        if (event->type() == QEvent::MouseButtonPress ||
            event->type() == QEvent::MouseButtonRelease) {
            const auto* mouse = static_cast<const QMouseEvent*>(event);
            auto* under = qobject_cast<QAbstractButton*>(
                QApplication::widgetAt(mouse->globalPosition().toPoint()));
            if (under && under != widget && Closes_Window(under) && under->isEnabled()) {
                if (event->type() == QEvent::MouseButtonRelease) {
                    pressed_ = nullptr;
                    closed_.append(under->window());
                    under->click();
                } else {
                    pressed_ = under;
                }
                return true;
            }
        }
        if (Closes_Window(widget)) {
            closed_.append(widget->window());
            return false;
        }
        return !Action_Of(widget->window());
    }

public:
    // A close control whose press this filter took and whose release has not come yet.
    bool Press_Taken() const { return pressed_ && pressed_->isVisible() && pressed_->isEnabled(); }
    // The user closed window, or gave input to its close control, while the filter lived.
    bool Closed(const QWidget* window) const { return window && closed_.contains(window); }

private:
    QPointer<QAbstractButton> pressed_;
    QList<const QWidget*> closed_;
};

bool Close_Control_Down(const QWidget* window) {
    if (!window)
        return false;
    for (const QAbstractButton* button : window->findChildren<QAbstractButton*>())
        if (button->isDown() && button->isVisible() && button->isEnabled() && Closes_Window(button))
            return true;
    return false;
}

// Longer than any click a hand gives; a mouse held down longer is a drag, not a click.
constexpr int Half_Click_Wait_Ms = 1000;

// The user pressed a close control and the release is still on its way: a box shown now would
// drop it and the Close with it, so the release is waited for here and clicks the control. A drag
// off the control leaves it up and clicks nothing.
void Finish_Close_Click(const Only_Closes& filter, const QPointer<const QWidget>& window) {
    QTimer bound;
    bound.setSingleShot(true);
    bound.start(Half_Click_Wait_Ms);
    while (bound.isActive() && (filter.Press_Taken() || Close_Control_Down(window)))
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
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
} // namespace

Msg_Result Unshown_Answer(Msg_Buttons buttons) {
    for (const auto& [asked, answer] : Unshown_Answers)
        if (asked == buttons)
            return answer;
    return Msg_Result::Cancel;
}

Window_Action::Window_Action(QWidget* window, qint32& busy, const QList<QWidget*>& inputs)
    : window_(window), busy_(busy), busy_before_(busy), owns_(busy == 0) {
    if (!owns_)
        return;
    busy_ = 1;
    Abort_Flag = 0;
    QWidget* focused = QApplication::focusWidget();
    for (QWidget* input : inputs) {
        if (!input)
            continue;
        if (focused && (focused == input || input->isAncestorOf(focused)))
            focus_ = focused;
        held_.append({input, !input->testAttribute(Qt::WA_Disabled)});
        input->setEnabled(false);
    }
    Install_Box_Gate();
    Running().append(this);
}

Window_Action::~Window_Action() {
    if (!owns_)
        return;
    Running().removeOne(this);
    for (const Held& held : std::as_const(held_))
        if (held.input)
            held.input->setEnabled(held.open);
    if (focus_)
        focus_->setFocus();
    busy_ = busy_before_;
    // The close comes after the inputs are back, so that the window's close handler runs as it
    // would at rest; no stop outlives the action it was meant for.
    Abort_Flag = 0;
    if (close_kept_ && window_) {
        Closing_Window() = window_;
        window_->close();
        Closing_Window() = nullptr;
    }
}

bool Window_Action::Closing_Kept(const QWidget* window) {
    return window && Closing_Window() == window;
}

bool Window_Action::Defer_Close(const QWidget* window) {
    auto* action_of = const_cast<Window_Action*>(Action_Of(window));
    if (!action_of)
        return false;
    Window_Action& action = *action_of;
    // A job on the link ends by the stop and its guard clears it: the window stays, as after a
    // Stop. Where no job can end by it, the action's steps run to their end and the window closes.
    if (Link_Busy == 0)
        action.close_kept_ = true;
    Abort_Flag = 1;
    return true;
}

bool Window_Action::Close_Kept(const QWidget* window) {
    const Window_Action* action = Action_Of(window);
    if (action)
        return action->close_kept_;
    return qobject_cast<const Form*>(window) && !Form_Exists(window);
}

bool Close_Kept_Before_Box(const QWidget* owner) {
    const QWidget* window = owner                 ? owner->window()
                            : Running().isEmpty() ? nullptr
                                                  : Running().constLast()->Window();
    const bool stop_before = Abort_Flag != 0;
    bool closed_here = false;
    {
        const Only_Closes filter;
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
        closed_here = filter.Closed(window);
    }
    // A window that runs no action stops the job that holds the link on its Close: the box is for
    // a job its user has left.
    const bool stopped_here = closed_here && !stop_before && Abort_Flag != 0 && Link_Busy != 0;
    return window && (Window_Action::Close_Kept(window) || (stopped_here && !Action_Of(window)));
}

bool Ready_To_Show(QWidget& window, const QWidget* owner) {
    window.ensurePolished();
    if (QLayout* layout = window.layout())
        layout->activate();
    // Its native window only: a handle asked of a window with an owner would also give every
    // control of the owner a native window of its own, each to be made and mapped.
    const bool siblings = QCoreApplication::testAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
    QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings, true);
    window.winId();
    QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings, siblings);
    return Close_Kept_Before_Box(owner);
}

std::optional<int> Exec_Box(QDialog& box, bool tells_failure, const std::function<void()>& end) {
    bool ended = false;
    const Unseen_Box_Close watch(box, [&] {
        if (tells_failure)
            return;
        ended = true;
        // Not inside the window system's event: the loop ends at its next turn.
        QTimer::singleShot(0, &box, end);
    });
    const int answer = box.exec();
    if (QAbstractButton* control = watch.Control())
        control->click();
    if (ended)
        return std::nullopt;
    return answer;
}

void Install_Box_Gate() {
    [[maybe_unused]] static const bool installed =
        (Box_Gate_Service().exchange(Answer_Before_Box), true);
}

void Set_Input_Enabled(QWidget* input, bool on) {
    if (!input)
        return;
    for (Window_Action* action : std::as_const(Running())) {
        for (Window_Action::Held& held : action->held_) {
            if (held.input == input) {
                held.open = on;
                return;
            }
        }
    }
    input->setEnabled(on);
}

void Set_Input_Focus(QWidget* input) {
    if (!input)
        return;
    for (Window_Action* action : std::as_const(Running())) {
        for (const Window_Action::Held& held : std::as_const(action->held_)) {
            if (held.input == input || (held.input && held.input->isAncestorOf(input))) {
                action->focus_ = input;
                return;
            }
        }
    }
    input->setFocus();
}
