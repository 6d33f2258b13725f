#include "forms/box/box_press_judge.h"

#include "forms/box/box_display.h"
#include "forms/box/box_drawn_mark.h"
#include "forms/box/display_key_watch.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMessageBox>
#include <QMouseEvent>
#include <QStyleHints>

#include <algorithm>

namespace {
// A key for target that would press one of form's buttons: Return and Enter (its OK, or the
// focused button), Escape (its Cancel), Space on a button, a button's mnemonic. Any other key,
// whatever its modifiers, types into the focused field.
bool Presses_Button(const QWidget& form, const QObject& target, const QKeyEvent& event) {
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        return true;
    case Qt::Key_Space:
        return qobject_cast<const QAbstractButton*>(&target) != nullptr;
    default:
        break;
    }
    // A form's button takes its mnemonic with Alt only.
    if (!event.modifiers().testFlag(Qt::AltModifier))
        return false;
    const QKeySequence typed(event.keyCombination());
    const QList<QAbstractButton*> buttons = form.findChildren<QAbstractButton*>();
    return std::any_of(buttons.cbegin(), buttons.cend(), [&typed](const QAbstractButton* button) {
        return !button->shortcut().isEmpty() && button->shortcut() == typed;
    });
}

int Grace_Ms() {
    return QGuiApplication::styleHints()->mouseDoubleClickInterval();
}

} // namespace

Box_Press_Judge::Box_Press_Judge(QDialog& box, Box_Drawn_Mark& mark)
    : box_(box), message_box_(qobject_cast<const QMessageBox*>(&box) != nullptr), mark_(mark) {
    // Only the display's times are on the mark's clock.
    if (mark_.Display_Times() && Last_Key_Press())
        Typed_Before(*Last_Key_Press());
    for (const int code : Keys_Down(Display_Connection()))
        held_keys_.insert(code);
    QCoreApplication::instance()->installEventFilter(this);
    QCoreApplication::instance()->installNativeEventFilter(this);
}

Box_Press_Judge::~Box_Press_Judge() {
    QCoreApplication::instance()->removeNativeEventFilter(this);
    QCoreApplication::instance()->removeEventFilter(this);
}

bool Box_Press_Judge::nativeEventFilter(const QByteArray& type, void* message, qintptr*) {
    const Window_Event event = Decode_Window_Event(type, message, {});
    if (event.kind == Window_Event::Kind::Key_Press && !event.sent && !mark_.Drawn() &&
        mark_.Display_Times())
        Typed_Before(event.time);
    return false;
}

bool Box_Press_Judge::eventFilter(QObject* watched, QEvent* event) {
    if (!watched->isWidgetType())
        return false;
    const auto* widget = static_cast<const QWidget*>(watched);
    if (widget->window() != &box_)
        return false;
    bool verdict = false;
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
        if (!Judged_Before(event, verdict))
            Note_Verdict(event, verdict = Drop_Key(*widget, *static_cast<QKeyEvent*>(event)));
        return verdict;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
        if (!Judged_Before(event, verdict))
            Note_Verdict(event, verdict = Drop_Mouse(*static_cast<QMouseEvent*>(event)));
        return verdict;
    default:
        return false;
    }
}

bool Box_Press_Judge::Judged_Before(const QEvent* event, bool& verdict) const {
    if (event != judged_ || event->type() != judged_type_ ||
        static_cast<const QInputEvent*>(event)->timestamp() != judged_time_)
        return false;
    verdict = judged_verdict_;
    return true;
}

void Box_Press_Judge::Note_Verdict(const QEvent* event, bool verdict) {
    judged_ = event;
    judged_type_ = event->type();
    judged_time_ = static_cast<const QInputEvent*>(event)->timestamp();
    judged_verdict_ = verdict;
}

Box_Press Box_Press_Judge::Press_Of(const QInputEvent& event) {
    Box_Press press;
    press.time = mark_.Time_Of(event);
    press.drawn = mark_.At(press.time);
    press.grace_ms = Grace_Ms();
    return press;
}

void Box_Press_Judge::Typed_Before(quint32 time) {
    Box_Press press;
    press.time = time;
    press.grace_ms = Grace_Ms();
    press.key = true;
    press.run = run_;
    run_ = Judge_Box_Press(press).run;
}

bool Box_Press_Judge::Drop_Key(const QWidget& target, QKeyEvent& event) {
    const int id = Key_Id(event);
    const bool shortcut = event.type() == QEvent::ShortcutOverride;
    const bool repeat = !shortcut && repeats_.Repeat(event);
    if (!message_box_ && !Presses_Button(box_, target, event)) {
        // Typed into a form's field: the user's as it comes, and no run of typing goes on past it.
        if (event.type() == QEvent::KeyPress)
            run_.reset();
        return false;
    }
    if (event.type() == QEvent::KeyRelease) {
        const bool dropped = dropped_keys_.contains(id) || held_keys_.contains(id);
        if (!event.isAutoRepeat()) {
            dropped_keys_.remove(id);
            held_keys_.remove(id);
            taken_keys_.remove(id);
        }
        return dropped;
    }
    Box_Press press = Press_Of(event);
    press.held = held_keys_.contains(id) || dropped_keys_.contains(id) ||
                 ((shortcut ? event.isAutoRepeat() : repeat) && !taken_keys_.contains(id));
    press.key = true;
    press.run = run_;
    const Press_Judgement judged = Judge_Box_Press(press);
    const bool drop = judged.verdict == Press_Verdict::Drop;
    if (shortcut) {
        // Taken as the focused control's own key, so that no shortcut runs for it: its press then
        // comes here and is dropped.
        if (drop)
            event.accept();
        return drop;
    }
    run_ = judged.run;
    if (drop)
        dropped_keys_.insert(id);
    else
        taken_keys_.insert(id);
    return drop;
}

bool Box_Press_Judge::Drop_Mouse(const QMouseEvent& event) {
    // A form's clicks go where the user sees them land: into its fields, onto its buttons.
    if (!message_box_)
        return false;
    const int button = static_cast<int>(event.button());
    if (event.type() == QEvent::MouseButtonRelease) {
        const bool dropped = (dropped_buttons_ & button) != 0;
        dropped_buttons_ &= ~button;
        return dropped;
    }
    Box_Press press = Press_Of(event);
    press.held = (dropped_buttons_ & button) != 0;
    if (Judge_Box_Press(press).verdict == Press_Verdict::Take)
        return false;
    dropped_buttons_ |= button;
    return true;
}
