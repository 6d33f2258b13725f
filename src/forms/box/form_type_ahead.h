#pragma once

// What the user types after the click or key that opens a form is his, for that form: a run of
// letters struck at once after "Kopieren", a password and its Return after the menu's command.
// Until the form can take them (it is shown and has the focus), the keys reach the windows it is
// about to block, or a menu that still holds the keyboard, or no window Qt still knows: one keeper
// of the form holds them from the gate before it on, and gives them to the form, in the order they
// were typed, once it has the focus.
//
// A form the program opens of its own (a timer's step) was asked for by none of the user's input:
// it has no keeper and keeps a message box's rule for what came before it.

#include "forms/box/key_repeats.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QKeyEvent>
#include <QList>
#include <QObject>

#include <memory>
#include <utility>
#include <vector>

class QDialog;
class QWidget;

using Kept_Keys = std::vector<std::unique_ptr<QKeyEvent>>;

// A copy of key to give again: its time kept, its spontaneity not.
std::unique_ptr<QKeyEvent> Copy_Key(const QKeyEvent& key);

// Keys typed meanwhile, in their order; a key held down types nothing more: its repeats are no
// one's typing.
class Typed_Keys {
public:
    void Add(const QKeyEvent& key);
    const Kept_Keys& Keys() const { return keys_; }
    Kept_Keys Take() { return std::exchange(keys_, {}); }

private:
    Key_Repeats repeats_;
    Kept_Keys keys_;
};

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

// The keys typed for a form that the user's command opens, from the gate before it until the form
// has taken them. Made before the gate: from then on every key the display gives is kept as it
// came, whichever window it was reported to (Qt drops a key reported to a menu that closed). Keys
// that Qt gave a window before (Keep: the gate's, a window action's) come first. Once the form has
// the focus (Qt's activation, after which its field may have selected its text) they are given to
// it in the order they were typed, then the rest as they come. Where the command that opened the
// form goes on in a start step of the form (Start_Step), the keys wait for that step: a form the
// step opens takes them over, and the form gets them only where the step opens none.
class Form_Type_Ahead : public QObject, public QAbstractNativeEventFilter {
public:
    explicit Form_Type_Ahead(QDialog& form);
    ~Form_Type_Ahead() override;
    Form_Type_Ahead(const Form_Type_Ahead&) = delete;
    Form_Type_Ahead& operator=(const Form_Type_Ahead&) = delete;

    // The keeper of form while it lives; null for a form the program opened of its own.
    static Form_Type_Ahead* Of(const QWidget& form);

    // Keys that Qt gave a window before the form could take them, in the order they were typed.
    void Keep(Kept_Keys keys);

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class Start_Step;

    void Activated();
    void Give_Kept();
    void Send_Native();
    // Takes over what before kept and has not given: the command it was kept for goes on here.
    void Take_Over(Form_Type_Ahead& before);

    QDialog& form_;
    Kept_Keys typed_;          // as Qt gave them to a window, before any of native_
    QList<QByteArray> native_; // as the display gave them
    bool activated_ = false;
    bool given_ = false;          // the form has what was kept for it: the rest goes as it comes
    bool waits_for_step_ = false; // the form's start step has not run yet
    int keys_on_their_way_ = 0;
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

    // The keeper whose keys a form opened now takes over; null outside a start step.
    static Form_Type_Ahead* Keeper();

private:
    Form_Type_Ahead* keeper_;
    Form_Type_Ahead* outer_;
};
