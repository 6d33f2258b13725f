#pragma once

// The one step before every box (Msg_Box's gate) and every form shown in a loop of its own, the
// first of a box's whole way (Run_Box, box_loop.h). A modal box's loop drops the input that the
// windows it blocks still had coming, a Close included; so first the window system is asked for
// what it holds and everything is dispatched. Of the input for a window that runs no action only a
// Close gets through (its close box or the control that closes it, close_controls.h): the box would
// have dropped the rest, and the handler that is about to ask has not ended. The whole way of such
// a Close: README.md, "Closes before a box".

#include "platform/services.h"

class Form_Type_Ahead;
class QWidget;

// True when the user's Close of owner's window is kept by the gate: the box or form is for a
// window that closes, or for a job on the link that the Close of a window without an action
// stopped there, and only a failure is still told. owner: the box's, or null for the innermost
// action's window. keeper: of the form the gate is for, when the user's click or key opened it;
// the keys the gate would drop are kept for the form (form_type_ahead.h).
bool Close_Kept_Before_Box(const QWidget* owner, Form_Type_Ahead* keeper = nullptr);
// Puts the gate in Msg_Box for good, with the application's key watch (display_key_watch.h): every
// window and each of its actions make sure they are there.
void Install_Window_Watches();

// What a box asked for after the user's Close answers without being shown: the window closes as
// this answer leaves it. One that only tells is dismissed (a failure, which its call says with
// Msg_Kind::Failure, is still shown, and the window closes after it); a question gets the answer
// that changes nothing, No or else Cancel, whatever its default (the retrieve's overwrite and the
// send's questions default to Yes): every question asks before it erases, overwrites, locks or
// unlocks, or sends.
Msg_Result Unshown_Answer(Msg_Buttons buttons);
