/*
 * Keeps one list of the running window actions, in the order they began, and answers from it
 * whether a window's Close was kept and which window a box is for. An action enters with Begin and
 * leaves with End, which its destructor calls as well.
 */
#include "forms/box/box_actions.h"

#include "forms/box/closed_forms.h"

#include <algorithm>

namespace {
QList<Box_Action*>& Running_Actions() {
    static QList<Box_Action*> running;
    return running;
}
} // namespace

Box_Action::~Box_Action() {
    End();
}

void Box_Action::Begin() {
    Running_Actions().append(this);
}

void Box_Action::End() {
    // Does nothing for an action that is not listed, so the destructor may follow an explicit End.
    Running_Actions().removeOne(this);
}

const QList<Box_Action*>& Box_Action::Running() {
    return Running_Actions();
}

Box_Action* Box_Action::Of(const QWidget* window) {
    const QList<Box_Action*>& running = Running_Actions();
    const auto found = std::find_if(running.begin(), running.end(), [window](const Box_Action* a) {
        return a->Window() == window;
    });
    return found == running.end() ? nullptr : *found;
}

bool Close_Kept_For(const QWidget* window) {
    // A running action's own flag decides alone; closed forms are asked about only when none runs
    // for the window.
    if (const Box_Action* action = Box_Action::Of(window))
        return action->close_kept_;
    return Is_Closed_Form(window);
}

const QWidget* Box_Window(const QWidget* owner) {
    if (owner)
        return owner->window();
    const QList<Box_Action*>& running = Running_Actions();
    return running.isEmpty() ? nullptr : running.constLast()->Window();
}
