#pragma once

// The box layer's face to the forms and windows above it: a box's or form's whole way, from the
// gate before it to the user's answer, and the steps that tell who asked for a form.
//
// The gate (box_gate.h), asked again once the box is made, keeps a Close that came meanwhile; the
// loop then runs under the watches of its input: a message box answers only what the user gave it
// once it could be seen (Box_Press_Judge), a form the user's command opened gets what was typed for
// it from that command on (Form_Type_Ahead, Form_Own_Keys), and a Close of the window it is asked
// for that the user gave before the window system put it on the screen is kept as one given before
// it (Box_Close_Watch): the box is ended by end unless it tells a failure, and the Close is given
// after the loop.

#include <QDialog>

#include <functional>
#include <optional>

class Form_Type_Ahead;
class QWidget;

// The box's answer; empty when a Close ended it unseen, in the gate or before it was on the
// screen, or a form was closed before it showed: it has no answer of the user's. A box that tells
// a failure shows all the same.
std::optional<int> Run_Box(QDialog& box, const QWidget* owner, bool tells_failure,
                           const std::function<void()>& end);

// Held while a step that the program takes of its own runs (a timer's handler).
class Program_Step {
public:
    Program_Step();
    ~Program_Step();
    Program_Step(const Program_Step&) = delete;
    Program_Step& operator=(const Program_Step&) = delete;
};

// Whether a form shown now was asked for by the user's click or key: no step of the program's own
// runs, or it runs outside the loop of a form shown since (Form_Loop).
bool Opened_By_User();

// Held for the loop of a box or form: what runs there is dispatched anew.
class Form_Loop {
public:
    Form_Loop();
    ~Form_Loop();
    Form_Loop(const Form_Loop&) = delete;
    Form_Loop& operator=(const Form_Loop&) = delete;

private:
    int steps_before_;
};

// The form's creation set a timer whose handler opens a form of its own or a file dialog (a
// viewer's file choice): that step goes on with the command that opened the form, and what was
// typed for the form waits for it. Called in the form's creation.
void Wait_For_Start_Step(QDialog& form);

// Held while such a start step runs: a form the user's command thus opens takes over what was
// typed for the form; if the step opens none, the form gets it as the step ends.
class Start_Step {
public:
    explicit Start_Step(QDialog& form);
    ~Start_Step();
    Start_Step(const Start_Step&) = delete;
    Start_Step& operator=(const Start_Step&) = delete;

private:
    QDialog& form_;
    Form_Type_Ahead* outer_;
};
