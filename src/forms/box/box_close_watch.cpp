#include "forms/box/box_close_watch.h"

#include "forms/box/box_display.h"
#include "forms/box/box_drawn_mark.h"
#include "forms/box/close_controls.h"

#include <QApplication>

namespace {
// Two reports of one input: a time of 0 is none the display gave.
bool Same_Input(const Window_Event& event, const Window_Event& before) {
    return event.time != 0 && event.time == before.time && event.kind == before.kind &&
           event.button == before.button;
}
} // namespace

Box_Close_Watch::Box_Close_Watch(const QWidget* owner, const Box_Drawn_Mark& mark,
                                 std::function<void()> given)
    : mark_(mark), given_(std::move(given)) {
    const QWidget* modal = QApplication::activeModalWidget();
    if (owner && (!modal || modal == owner))
        owner_ = const_cast<QWidget*>(owner);
    if (!owner_)
        return;
    atoms_ = Display_Close_Request_Atoms();
    QCoreApplication::instance()->installNativeEventFilter(this);
}

Box_Close_Watch::~Box_Close_Watch() {
    QCoreApplication::instance()->removeNativeEventFilter(this);
}

void Box_Close_Watch::Give() const {
    if (!found_)
        return;
    if (clicked_)
        clicked_->click();
    else if (owner_)
        owner_->close();
}

void Box_Close_Watch::Note_Time(quint32 time) {
    // The display's times wrap after 49 days: the later of two is the one a short step ahead.
    if (!mark_.Drawn() && time != 0 &&
        (before_drawn_ == 0 || static_cast<qint32>(time - before_drawn_) > 0))
        before_drawn_ = time;
}

bool Box_Close_Watch::Given_Before_Box(quint32 time) const {
    if (!mark_.Drawn())
        return true;
    // The window manager relays the user's click some time after it, even after the box was
    // drawn: the click's time tells that it came before.
    return time != 0 && before_drawn_ != 0 && static_cast<qint32>(time - before_drawn_) < 0;
}

bool Box_Close_Watch::nativeEventFilter(const QByteArray& type, void* message, qintptr*) {
    const Window_Event event = Decode_Window_Event(type, message, atoms_);
    const bool watching = !found_ && owner_;
    switch (event.kind) {
    case Window_Event::Kind::Key_Press:
    case Window_Event::Kind::Key_Release:
        if (!event.sent)
            Note_Time(event.time);
        break;
    case Window_Event::Kind::Close_Request:
        // Once the box is on the screen, the title bar the user meant was the box's to block. A
        // window drawn without a close box has no title-bar close of its own: what a window
        // manager draws there anyway ends no question.
        if (watching && Given_Before_Box(event.time) && event.window == owner_->internalWinId() &&
            owner_->windowFlags().testFlag(Qt::WindowCloseButtonHint))
            Found();
        break;
    case Window_Event::Kind::Property:
        Note_Time(event.time);
        break;
    case Window_Event::Kind::Press:
    case Window_Event::Kind::Release:
        // The input extension reports each press and release twice, for the device that gave it
        // and for the pointer it drives, and the box can be drawn between the two: the first
        // tells whether the box was on the screen when the user gave it.
        if (Same_Input(event, last_input_))
            break;
        last_input_ = event;
        Note_Time(event.time);
        if (watching)
            Button(event);
        break;
    case Window_Event::Kind::Focus_In:
    case Window_Event::Kind::Other:
        break;
    }
    return false;
}

void Box_Close_Watch::Button(const Window_Event& event) {
    // Only the left button clicks a control; the others change nothing, as at rest.
    if (event.button != Window_Event::Left_Button)
        return;
    const bool press = event.kind == Window_Event::Kind::Press;
    // A press the user gave once the box was on the screen was meant for the box, which drops it
    // as any modal box does; a press before it still ends in its click.
    if (press && mark_.Drawn()) {
        pressed_ = nullptr;
        return;
    }
    // The native window may be a control's own, once anything asked for a control's handle.
    QWidget* native = QWidget::find(static_cast<WId>(event.window));
    if (!native || native->window() != owner_)
        return;
    QAbstractButton* control = nullptr;
    for (QWidget* under = owner_->childAt(native->mapTo(owner_, event.at)); under && !control;
         under = under->parentWidget())
        control = qobject_cast<QAbstractButton*>(under);
    const bool closes = Usable_Close_Control(control);
    if (press) {
        pressed_ = closes ? control : nullptr;
        return;
    }
    // Released off the control it was pressed on: a drag, no click.
    if (closes && pressed_ == control) {
        clicked_ = control;
        Found();
    }
    pressed_ = nullptr;
}

void Box_Close_Watch::Found() {
    found_ = true;
    given_();
}
