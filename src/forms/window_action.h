#pragma once

// One action of a window, from its first step to its last. Its steps may dispatch window messages
// (a store's wait, a reply from the logger), so the user's input could reach the window half-way:
// the action closes the inputs it names for its length, and a Close that comes meanwhile is kept
// and heeded at its end. Nothing that the user sees accepted is lost: a closed input shows closed.
// Keys typed meanwhile were meant for the field the user works in, not for whatever control the
// closed inputs left the focus to: they wait, and reach the control that the action's end leaves
// with the focus, in their order, unless the action asked a box or form (what came before it
// answers nothing) or opened the link (its job keeps its own rules for input).
// A box or a dialog that a step asks for is a dispatch too: what the user did before it reaches the
// window first, and once a Close is kept the box is not shown (Unshown_Answer).

#include "forms/control_host.h"
#include "platform/services.h"

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <QtGlobal>

#include <functional>
#include <memory>
#include <optional>

class Form_Type_Ahead;
class Typed_Meanwhile;

class Window_Action {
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
    const QWidget* Window() const { return window_; }

    // The window's Close while one of its actions runs: asks the action to stop (Abort_Flag) and
    // keeps the close. A close that a job on the link ended by (its guard cleared the stop) is
    // spent; any other closes the window once the action has ended, a step that must finish
    // first. False when no action of the window runs: the caller closes now.
    static bool Defer_Close(const QWidget* window);
    // True while an action's end closes the window for the Close it kept: a window that takes no
    // close command of its own (no close box) lets this one through.
    static bool Closing_Kept(const QWidget* window);

    // The window the user's Close was kept for: one of its actions kept it, or it was a form and
    // is closed. window: a top-level window, or null for the innermost action's.
    static bool Close_Kept(const QWidget* window);

private:
    friend void Set_Input_Enabled(QWidget* input, bool on);
    friend void Set_Input_Focus(QWidget* input);

    struct Held {
        QPointer<QWidget> input;
        bool open;
    };

    QPointer<QWidget> window_;
    qint32& busy_;
    qint32 busy_before_;
    bool owns_;
    bool close_kept_ = false;
    QList<Held> held_;
    // Closing an input takes its focus: the action's own choice, else the one it took, is given
    // back at the end.
    QPointer<QWidget> focus_;
    std::unique_ptr<Typed_Meanwhile> typed_;
};

// What a box asked for after the user's Close answers without being shown: the window closes as
// this answer leaves it. One that only tells is dismissed (a failure, which its call says with
// Msg_Kind::Failure, is still shown, and the window closes after it); a question gets the answer
// that changes nothing, No or else Cancel, whatever its default (the retrieve's overwrite and the
// send's questions default to Yes): every question asks before it erases, overwrites, locks or
// unlocks, or sends.
Msg_Result Unshown_Answer(Msg_Buttons buttons);

// The window a box or form asked for owner is for: owner's, or the innermost action's.
const QWidget* Box_Window(const QWidget* owner);

// The one step before every box (Msg_Box's gate) and every form shown in a loop of its own
// (Show_Form). A modal box's loop drops the input that the windows it blocks still had coming, a
// Close included; so first the window system is asked for what it holds and everything is
// dispatched. Of the input for a window that runs no action only a Close gets through (its close
// box or the button its close routes to): the box would have dropped the rest, and the handler
// that is about to ask has not ended. True when the user's Close of owner's window is kept then:
// the box or form is for a window that closes, or for a job on the link that the Close of a window
// without an action stopped there, and only a failure is still told. owner: the box's, or null for
// the innermost action's window. The whole way of such a Close: README.md, "Closes before a box".
// keeper: of the form the gate is for, when the user's click or key opened it; the keys the gate
// would drop are kept for the form (form_type_ahead.h).
bool Close_Kept_Before_Box(const QWidget* owner, Form_Type_Ahead* keeper = nullptr);
// The gate's last look, right before window (a box or a form) goes modal: making it ready to show
// (its style, its layout, its native window) takes long enough for a click to come in, and that
// click would meet the box. window is made ready but not shown; the answer is the gate's.
bool Ready_To_Show(QWidget& window, const QWidget* owner, Form_Type_Ahead* keeper);
// Puts the gate in Msg_Box for good; each window and each action makes sure it is there.
void Install_Box_Gate();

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
