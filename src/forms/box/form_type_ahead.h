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

#include "forms/box/typed_keys.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QList>
#include <QObject>

class QDialog;
class QWidget;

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

    // The steps that go on with the command that opened a form (Start_Step, box_loop.h).
    // What was typed for form waits for its start step.
    static void Wait_For_Start_Step(QDialog& form);
    // Form's start step begins: a form opened meanwhile takes over what was typed for form. The
    // answer is the step that ran around it, given back to End_Start_Step.
    static Form_Type_Ahead* Begin_Start_Step(QDialog& form);
    // It ends: form gets what is kept for it, unless a form the step opened took it over.
    static void End_Start_Step(QDialog& form, Form_Type_Ahead* outer);

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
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
