#include "forms/box/box_loop.h"

#include "forms/box/box_actions.h"
#include "forms/box/box_close_watch.h"
#include "forms/box/box_drawn_mark.h"
#include "forms/box/box_gate.h"
#include "forms/box/box_press_judge.h"
#include "forms/box/closed_forms.h"
#include "forms/box/form_type_ahead.h"

#include <QMessageBox>
#include <QTimer>

#include <memory>

namespace {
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
    const Box_Press_Judge judge(box, opened_by_user, mark);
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
