#pragma once

// What the user types after the click or key that opens a form is his, for that form: a run of
// letters struck at once after "Kopieren", a password and its Return. Until the form can take them
// (it is shown and has the focus), the keys reach the windows it is about to block, where the box
// gate or the window's running action takes them: they are kept here for the form, which gets them
// first, in the order they were typed.
//
// A form the program opens of its own (a timer's step) was asked for by none of the user's input:
// it keeps a message box's rule for what came before it.

#include "forms/key_repeats.h"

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

// Keeps keys for form; keys kept for any other form are no one's now.
void Keep_For_Form(const QWidget& form, Kept_Keys keys);
bool Has_Kept_For_Form(const QWidget& form);
// The keys kept for form, in the order they were typed; none are kept after.
Kept_Keys Take_Kept_For_Form(const QWidget& form);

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

// Gives a form in its loop what was typed for it, in order: the keys kept for it before it showed
// first, once it has the focus (Qt's activation, after which its field may have selected its text),
// then those the display gave a window the form blocks before it had the focus (sent to it again,
// with their times), then the rest as they come.
class Form_Type_Ahead : public QObject, public QAbstractNativeEventFilter {
public:
    explicit Form_Type_Ahead(QDialog& form);
    ~Form_Type_Ahead() override;
    Form_Type_Ahead(const Form_Type_Ahead&) = delete;
    Form_Type_Ahead& operator=(const Form_Type_Ahead&) = delete;

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Activated();
    void Give_Kept();
    void Send_Kept();

    QDialog& form_;
    bool activated_ = false;
    bool given_kept_ = false; // the keys kept before the form showed are given
    QList<QByteArray> kept_keys_;
    int keys_on_their_way_ = 0;
};
