#include "forms/box/box_loop.h"

#include "forms/box/box_actions.h"
#include "forms/box/box_close_watch.h"
#include "forms/box/box_drawn_mark.h"
#include "forms/box/box_gate.h"
#include "forms/box/box_press_judge.h"
#include "forms/box/closed_forms.h"
#include "forms/box/form_own_keys.h"
#include "forms/box/form_type_ahead.h"

#include <QMessageBox>
#include <QTimer>

#include <memory>

namespace {
int& Program_Steps() {
    static int steps = 0;
    return steps;
}

std::optional<int> Exec_Box(QDialog& box, bool tells_failure, const std::function<void()>& end) {
    bool ended = false;
    const bool opened_by_user = Opened_By_User();
    const Form_Loop loop;
    Box_Drawn_Mark mark(box);
    const Box_Close_Watch close(Box_Window(box.parentWidget()), mark, [&] {
        if (tells_failure)
            return;
        ended = true;
        // Not inside the window system's event: the loop ends at its next turn.
        QTimer::singleShot(0, &box, end);
    });
    // A form the user opened takes what was typed for it; any other box answers by a box's rule.
    std::optional<Form_Own_Keys> own_keys;
    std::optional<Box_Press_Judge> judge;
    if (opened_by_user && !qobject_cast<const QMessageBox*>(&box))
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
    std::unique_ptr<Form_Type_Ahead> type_ahead;
    if (!qobject_cast<const QMessageBox*>(&box) && Opened_By_User())
        type_ahead = std::make_unique<Form_Type_Ahead>(box);
    if (Ready_To_Show(box, owner, type_ahead.get()) && !tells_failure)
        return std::nullopt;
    // What the gate dispatched may have closed the form already (a timer of its own).
    if (Is_Closed_Form(&box))
        return std::nullopt;
    return Exec_Box(box, tells_failure, end);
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
