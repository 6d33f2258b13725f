#include "forms/window_action.h"

#include "platform/program_state.h"

#include <QApplication>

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

// Held while any action runs.
std::optional<Scoped_Service<Box_Gate_Fn>>& Box_Gate() {
    static std::optional<Scoped_Service<Box_Gate_Fn>> gate;
    return gate;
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

// A failure is told even after a Close: the window closing must not pass for the step's success.
bool Tells_A_Failure(const Msg_Box_Request& request) {
    return request.buttons == Msg_Buttons::Ok &&
           (request.icon == Msg_Icon::Error || request.icon == Msg_Icon::Warning);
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
    if (Running().isEmpty())
        Box_Gate().emplace(Box_Gate_Service(), Answer_Before_Box);
    Running().append(this);
}

Window_Action::~Window_Action() {
    if (!owns_)
        return;
    Running().removeOne(this);
    if (Running().isEmpty())
        Box_Gate().reset();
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
    const QList<Window_Action*>& running = Running();
    const auto found =
        std::find_if(running.begin(), running.end(),
                     [window](const Window_Action* a) { return a->window_ == window; });
    if (found == running.end())
        return false;
    Window_Action& action = **found;
    // A job on the link ends by the stop and its guard clears it: the window stays, as after a
    // Stop. Where no job can end by it, the action's steps run to their end and the window closes.
    if (Link_Busy == 0)
        action.close_kept_ = true;
    Abort_Flag = 1;
    return true;
}

std::optional<Msg_Result> Window_Action::Answer_Before_Box(const Msg_Box_Request& request) {
    // The action whose step asks: the one of the box's window, else the innermost.
    const auto asking = [&request]() -> const Window_Action* {
        const QList<Window_Action*>& running = Running();
        for (auto a = running.crbegin(); a != running.crend(); ++a) {
            const QWidget* window = (*a)->window_;
            if (!request.owner ||
                (window && (window == request.owner || window->isAncestorOf(request.owner))))
                return *a;
        }
        return nullptr;
    };
    if (!asking())
        return std::nullopt;
    Pump_Messages();
    const Window_Action* action = asking();
    if (!action || !action->close_kept_ || Tells_A_Failure(request))
        return std::nullopt;
    return Unshown_Answer(request.buttons);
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
