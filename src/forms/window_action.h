#pragma once

// One action of a window, from its first step to its last. Its steps may dispatch window messages
// (a store's wait, a reply from the logger), so the user's input could reach the window half-way:
// the action closes the inputs it names for its length, and a Close that comes meanwhile is kept
// and heeded at its end. Nothing that the user sees accepted is lost: a closed input shows closed.
// Keys typed meanwhile were meant for the field the user works in, not for whatever control the
// closed inputs left the focus to: they wait, and reach the control that the action's end leaves
// with the focus, in their order, unless the action asked a box or form (what came before it
// answers nothing) or opened the link (its job keeps its own rules for input). A click into a
// field or on a control the action leaves open is given back whole in its turn, and so is a wheel
// turn; after a click on a control the action closed the keys are dropped; one on nothing that
// takes the focus or on a control greyed before the action changes nothing (input_meanwhile.h).
// The action ends on the display's clock: what it took before the end is kept, however late it is
// read.
// A box or a dialog that a step asks for is a dispatch too: what the user did before it reaches the
// window first, and once a Close is kept the box is not shown (Unshown_Answer, box/box_gate.h).

#include "forms/box/box_actions.h"
#include "forms/control_host.h"

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <QtGlobal>

#include <functional>
#include <memory>
#include <optional>

class Input_Meanwhile;

class Window_Action : public Box_Action {
public:
    // window: whose action this is. busy: the window's one-action-at-a-time flag, held at 1 for
    // the action's length. inputs: what takes no input meanwhile (its list, its pages, its other
    // buttons); each is given back as it was, or as the action set it through Set_Input_Enabled.
    // A stop request left from before is not this action's to heed: it is cleared. Unlike a
    // Link_Guard, an action need not ask whether it is the outermost holder: every window that
    // runs actions is modal and opened from the main window, so none starts inside another
    // action or a job on the link, whose stop it would drop.
    Window_Action(QWidget* window, qint32& busy, const QList<QWidget*>& inputs);
    ~Window_Action();
    Window_Action(const Window_Action&) = delete;
    Window_Action& operator=(const Window_Action&) = delete;

    // False when another action of the window holds it: this one must do nothing.
    bool Owns() const { return owns_; }

    // The window's Close while one of its actions runs: asks the action to stop (Abort_Flag) and
    // keeps the close. A close that a job on the link ended by (its guard cleared the stop) is
    // spent; any other closes the window once the action has ended, a step that must finish
    // first. False when no action of the window runs: the caller closes now.
    static bool Defer_Close(const QWidget* window);
    // True while an action's end closes the window for the Close it kept: a window that takes no
    // close command of its own (no close box) lets this one through.
    static bool Closing_Kept(const QWidget* window);

private:
    friend void Set_Input_Enabled(QWidget* input, bool on);
    friend void Set_Input_Focus(QWidget* input);

    struct Held {
        QPointer<QWidget> input;
        bool open;
    };

    qint32& busy_;
    qint32 busy_before_;
    bool owns_;
    QList<Held> held_;
    // Closing an input takes its focus: the action's own choice, else the one it took, is given
    // back at the end.
    QPointer<QWidget> focus_;
    std::unique_ptr<Input_Meanwhile> meanwhile_;
};

// The one way to open or close a control that an action may hold: while one holds it, the change
// waits for the action's end; otherwise it is made now.
void Set_Input_Enabled(QWidget* input, bool on);
// The same for the keyboard focus: a closed input takes none until the action's end.
void Set_Input_Focus(QWidget* input);

// What a window built from a table closes for an action: every control that takes input (edits,
// lists, numeric fields, check boxes, buttons) but the one that stays open (its Close).
template <class Host>
QList<QWidget*> Input_Controls(const Host& window, std::span<const Control_Def> controls,
                               int open_id) {
    QList<QWidget*> inputs;
    for (const Control_Def& row : controls)
        if (row.id != open_id &&
            (row.kind == Kind::Edit || row.kind == Kind::Combo || row.kind == Kind::Numeric ||
             row.kind == Kind::Check_Box || row.kind == Kind::Button))
            inputs.append(window.Control(row.id));
    return inputs;
}
