#include "forms/box/box_loop.h"

#include "forms/box/box_actions.h"
#include "forms/box/box_close_watch.h"
#include "forms/box/box_drawn_mark.h"
#include "forms/box/box_gate.h"
#include "forms/box/box_press_judge.h"
#include "forms/box/closed_forms.h"
#include "forms/box/form_own_keys.h"
#include "forms/box/form_type_ahead.h"

#include <QCoreApplication>
#include <QLayout>
#include <QMessageBox>
#include <QTimer>

#include <memory>

namespace {
int& Program_Steps() {
    static int steps = 0;
    return steps;
}

// The gate's last look, right before box goes modal: making it ready to show (its style, its
// layout, its native window) takes long enough for a click to come in, and that click would meet
// the box. box is made ready but not shown; the answer is the gate's.
bool Ready_To_Show(QDialog& box, const QWidget* owner, Form_Type_Ahead* keeper) {
    box.ensurePolished();
    if (QLayout* layout = box.layout())
        layout->activate();
    // Its native window only: a handle asked of a window with an owner would also give every
    // control of the owner a native window of its own, each to be made and mapped.
    const bool siblings = QCoreApplication::testAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
    QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings, true);
    box.winId();
    QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings, siblings);
    return Close_Kept_Before_Box(owner, keeper);
}

// users_form: a form the user opened, which takes what was typed for it; any other box answers by
// a box's rule.
std::optional<int> Exec_Box(QDialog& box, bool users_form, bool tells_failure,
                            const std::function<void()>& end) {
    bool ended = false;
    const Form_Loop loop;
    Box_Drawn_Mark mark(box);
    const Box_Close_Watch close(Box_Window(box.parentWidget()), mark, [&] {
        if (tells_failure)
            return;
        ended = true;
        // Not inside the window system's event: the loop ends at its next turn.
        QTimer::singleShot(0, &box, end);
    });
    std::optional<Form_Own_Keys> own_keys;
    std::optional<Box_Press_Judge> judge;
    if (users_form)
        own_keys.emplace(box);
    else
        judge.emplace(box, mark);
    const int answer = box.exec();
    close.Give();
    if (ended)
        return std::nullopt;
    return answer;
}
} // namespace

std::optional<int> Run_Box(QDialog& box, const QWidget* owner, bool tells_failure,
                           const std::function<void()>& end) {
    // Made first, its filters asked last: the others note a key's time before it keeps the key.
    const bool users_form = !qobject_cast<const QMessageBox*>(&box) && Opened_By_User();
    std::unique_ptr<Form_Type_Ahead> type_ahead;
    if (users_form)
        type_ahead = std::make_unique<Form_Type_Ahead>(box);
    if (Ready_To_Show(box, owner, type_ahead.get()) && !tells_failure)
        return std::nullopt;
    // What the gate dispatched may have closed the form already (a timer of its own).
    if (Is_Closed_Form(&box))
        return std::nullopt;
    return Exec_Box(box, users_form, tells_failure, end);
}

Program_Step::Program_Step() {
    ++Program_Steps();
}

Program_Step::~Program_Step() {
    --Program_Steps();
}

bool Opened_By_User() {
    return Program_Steps() == 0;
}

Form_Loop::Form_Loop() : steps_before_(Program_Steps()) {
    Program_Steps() = 0;
}

Form_Loop::~Form_Loop() {
    Program_Steps() = steps_before_;
}

void Wait_For_Start_Step(QDialog& form) {
    Form_Type_Ahead::Wait_For_Start_Step(form);
}

Start_Step::Start_Step(QDialog& form)
    : form_(form), outer_(Form_Type_Ahead::Begin_Start_Step(form)) {}

Start_Step::~Start_Step() {
    Form_Type_Ahead::End_Start_Step(form_, outer_);
}
