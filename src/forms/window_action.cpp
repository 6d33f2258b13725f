#include "forms/window_action.h"

#include "forms/box/box_gate.h"
#include "forms/input_meanwhile.h"
#include "platform/program_state.h"

#include <QApplication>

#include <utility>

namespace {

// The window whose kept Close an action's end carries out now.
const QWidget*& Closing_Window() {
    static const QWidget* closing = nullptr;
    return closing;
}

} // namespace

Window_Action::Window_Action(QWidget* window, qint32& busy, const QList<QWidget*>& inputs)
    : Box_Action(window), busy_(busy), busy_before_(busy), owns_(busy == 0) {
    if (!owns_)
        return;
    busy_ = 1;
    Abort_Flag = 0;
    QWidget* focused = window ? window->focusWidget() : QApplication::focusWidget();
    for (QWidget* input : inputs)
        if (input && focused && (focused == input || input->isAncestorOf(focused)))
            focus_ = focused;
    // The focus stays with the window, not with the control that closing the inputs would pass it
    // to: a key typed meanwhile is held for the control the action leaves with the focus, and no
    // control shows a focus the user never gave it.
    if (focus_ && window)
        window->setFocus(Qt::OtherFocusReason);
    QList<QWidget*> closed;
    for (QWidget* input : inputs) {
        if (!input)
            continue;
        held_.append({input, !input->testAttribute(Qt::WA_Disabled)});
        if (held_.back().open)
            closed.append(input);
        input->setEnabled(false);
    }
    if (window)
        meanwhile_ = std::make_unique<Input_Meanwhile>(window, closed);
    Install_Window_Watches();
    Begin();
}

Window_Action::~Window_Action() {
    if (!owns_)
        return;
    // Input given before the end and read only now was given during the action: it is kept too,
    // the inputs still closed and a Close still the action's.
    if (meanwhile_)
        meanwhile_->Read_To_End();
    End();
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
    } else if (meanwhile_ && window_) {
        meanwhile_->Give(*window_);
    }
}

bool Window_Action::Closing_Kept(const QWidget* window) {
    return window && Closing_Window() == window;
}

bool Window_Action::Defer_Close(const QWidget* window) {
    // Every action that runs is a window's.
    auto* action_of = static_cast<Window_Action*>(Box_Action::Of(window));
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

void Set_Input_Enabled(QWidget* input, bool on) {
    if (!input)
        return;
    for (Box_Action* running : Box_Action::Running()) {
        for (Window_Action::Held& held : static_cast<Window_Action*>(running)->held_) {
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
    for (Box_Action* running : Box_Action::Running()) {
        auto* action = static_cast<Window_Action*>(running);
        for (const Window_Action::Held& held : std::as_const(action->held_)) {
            if (held.input == input || (held.input && held.input->isAncestorOf(input))) {
                action->focus_ = input;
                return;
            }
        }
    }
    input->setFocus();
}
