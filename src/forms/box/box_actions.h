#pragma once

// A window's action as the boxes asked for meanwhile see it (Window_Action, window_action.h, is the
// one kind): while it runs, the input for its window is the action's to keep, a box asked without
// an owner is for its window, and once it kept the user's Close a box for that window is not shown.

#include <QList>
#include <QPointer>
#include <QWidget>

class Box_Action {
public:
    const QWidget* Window() const { return window_; }

    // The actions that run now, innermost last.
    static const QList<Box_Action*>& Running();
    // The running action of window; null when none runs.
    static Box_Action* Of(const QWidget* window);

protected:
    explicit Box_Action(QWidget* window) : window_(window) {}
    ~Box_Action();
    Box_Action(const Box_Action&) = delete;
    Box_Action& operator=(const Box_Action&) = delete;

    // The action runs from now on, inside those that ran before; until End.
    void Begin();
    void End();

    QPointer<QWidget> window_;
    bool close_kept_ = false;

private:
    friend bool Close_Kept_For(const QWidget* window);
};

// The user's Close was kept for window: a running action of it kept it, or it is a form that is
// closed.
bool Close_Kept_For(const QWidget* window);

// The window a box or form asked for owner is for: owner's, or the innermost action's.
const QWidget* Box_Window(const QWidget* owner);
