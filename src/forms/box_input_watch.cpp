#include "forms/box_input_watch.h"

#include "forms/box_press.h"
#include "forms/closed_forms.h"
#include "forms/form_core.h"
#include "forms/form_type_ahead.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMessageBox>
#include <QMouseEvent>
#include <QStyleHints>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace {
// Longer than any display takes to answer: one that never does must not keep the keys from the box.
constexpr int Display_Answer_Wait_Ms = 1000;

void* Display_Connection() {
#if QT_CONFIG(xcb)
    if (const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
        return x11->connection();
#endif
    return nullptr;
}

quint32 Display_Time_Property() {
    static const quint32 property = Find_Time_Property(Display_Connection());
    return property;
}

// Two reports of one input: a time of 0 is none the display gave.
bool Same_Input(const Window_Event& event, const Window_Event& before) {
    return event.time != 0 && event.time == before.time && event.kind == before.kind &&
           event.button == before.button;
}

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

std::optional<quint32>& Last_Key_Press() {
    static std::optional<quint32> time;
    return time;
}

class Key_Press_Times : public QObject, public QAbstractNativeEventFilter {
public:
    using QObject::QObject;

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        const Window_Event event = Decode_Window_Event(type, message, {});
        if (event.kind == Window_Event::Kind::Key_Press && !event.sent)
            Last_Key_Press() = event.time;
        return false;
    }
};
} // namespace

void Watch_Key_Presses() {
    // One for the application: it goes with it.
    static QPointer<Key_Press_Times> times;
    if (times || !QCoreApplication::instance())
        return;
    times = new Key_Press_Times(QCoreApplication::instance());
    QCoreApplication::instance()->installNativeEventFilter(times);
}

Close_Request_Atoms& Display_Close_Request_Atoms() {
    static Close_Request_Atoms atoms = Find_Close_Request_Atoms(Display_Connection());
    return atoms;
}

Box_Input_Watch::Box_Input_Watch(QDialog& box, const QWidget* owner, bool opened_by_user,
                                 std::function<void()> given)
    : box_(box), message_box_(qobject_cast<const QMessageBox*>(&box) != nullptr),
      users_form_(!message_box_ && opened_by_user), given_(std::move(given)) {
    const QWidget* modal = QApplication::activeModalWidget();
    if (owner && (!modal || modal == owner))
        owner_ = const_cast<QWidget*>(owner);
    // Without a window to close the watch still judges the box's input.
    if (owner_)
        atoms_ = Display_Close_Request_Atoms();
    time_property_ = Display_Time_Property();
    clock_.start();
    // Only the display's times are on the watch's clock.
    if (time_property_ != 0 && Last_Key_Press())
        Typed_Before(*Last_Key_Press());
    const QWindow* handle = box.windowHandle();
    if (box.isVisible() && handle && handle->isExposed()) {
        painted_ = true;
        Drawn(std::nullopt);
    }
    for (const int code : Keys_Down(Display_Connection()))
        held_keys_.insert(code);
    if (!message_box_ && box.isActiveWindow())
        Form_Activated();
    QCoreApplication::instance()->installEventFilter(this);
    QCoreApplication::instance()->installNativeEventFilter(this);
}

Box_Input_Watch::~Box_Input_Watch() {
    QCoreApplication::instance()->removeNativeEventFilter(this);
    QCoreApplication::instance()->removeEventFilter(this);
}

void Box_Input_Watch::Give() const {
    if (!found_)
        return;
    if (clicked_)
        clicked_->click();
    else if (owner_)
        owner_->close();
}

bool Box_Input_Watch::eventFilter(QObject* watched, QEvent* event) {
    if (!watched->isWidgetType())
        return false;
    const auto* widget = static_cast<const QWidget*>(watched);
    if (widget == &box_ && event->type() == QEvent::Paint && !painted_) {
        Painted();
        return false;
    }
    if (widget == &box_ && event->type() == QEvent::WindowActivate && !message_box_) {
        Form_Activated();
        return false;
    }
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

void Box_Input_Watch::Painted() {
    painted_ = true;
    painted_at_ = static_cast<quint32>(clock_.elapsed());
    // Its window is exposed. Without a display to ask, what it paints is on the screen now.
    if (time_property_ == 0) {
        Drawn(std::nullopt);
        return;
    }
    // What the paint draws goes to the display as this event ends; input the display took before
    // it had drawn that may still be read later. The display's time after the drawing tells it.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!Ask_Display_Time(Display_Connection(), box_.internalWinId(), time_property_)) {
                Drawn(std::nullopt);
                return;
            }
            QTimer::singleShot(Display_Answer_Wait_Ms, this, [this] { Drawn(std::nullopt); });
        },
        Qt::QueuedConnection);
}

void Box_Input_Watch::Drawn(std::optional<quint32> at) {
    if (drawn_)
        return;
    drawn_ = true;
    drawn_at_ = at;
}

bool Box_Input_Watch::Judged_Before(const QEvent* event, bool& verdict) const {
    if (event != judged_ || event->type() != judged_type_ ||
        static_cast<const QInputEvent*>(event)->timestamp() != judged_time_)
        return false;
    verdict = judged_verdict_;
    return true;
}

void Box_Input_Watch::Note_Verdict(const QEvent* event, bool verdict) {
    judged_ = event;
    judged_type_ = event->type();
    judged_time_ = static_cast<const QInputEvent*>(event)->timestamp();
    judged_verdict_ = verdict;
}

quint32 Box_Input_Watch::Time_Of(const QInputEvent& event) const {
    if (time_property_ != 0)
        return static_cast<quint32>(event.timestamp());
    return static_cast<quint32>(clock_.elapsed());
}

Box_Press Box_Input_Watch::Press_Of(const QInputEvent& event) {
    Box_Press press;
    press.time = Time_Of(event);
    // Drawn without the display's time of it: drawn at its first paint, which lies as far before
    // the press as the program's clock has run since.
    if (drawn_ && !drawn_at_)
        drawn_at_ = press.time - (static_cast<quint32>(clock_.elapsed()) - painted_at_);
    press.drawn = drawn_at_;
    press.grace_ms = Grace_Ms();
    return press;
}

bool Box_Input_Watch::Drop_Key(const QWidget& target, QKeyEvent& event) {
    const int id = Key_Id(event);
    const bool repeat = event.type() != QEvent::ShortcutOverride && repeats_.Repeat(event);
    if (users_form_)
        return Drop_Form_Key(event, id, repeat);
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
    const bool shortcut = event.type() == QEvent::ShortcutOverride;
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

void Box_Input_Watch::Typed_Before(quint32 time) {
    Box_Press press;
    press.time = time;
    press.grace_ms = Grace_Ms();
    press.key = true;
    press.run = run_;
    run_ = Judge_Box_Press(press).run;
}

bool Box_Input_Watch::Drop_Form_Key(const QKeyEvent& event, int id, bool repeat) {
    // Every key typed after the click that opened the form is the user's, as at rest; a key held
    // since before it repeats a press the form never had.
    switch (event.type()) {
    case QEvent::KeyPress:
        if (!repeat)
            own_keys_.insert(id);
        return !own_keys_.contains(id);
    case QEvent::KeyRelease:
        return !own_keys_.contains(id);
    default:
        return false;
    }
}

bool Box_Input_Watch::Drop_Mouse(const QMouseEvent& event) {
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

void Box_Input_Watch::Note_Time(quint32 time) {
    // The display's times wrap after 49 days: the later of two is the one a short step ahead.
    if (!drawn_ && time != 0 &&
        (before_drawn_ == 0 || static_cast<qint32>(time - before_drawn_) > 0))
        before_drawn_ = time;
}

bool Box_Input_Watch::Given_Before_Box(quint32 time) const {
    if (!drawn_)
        return true;
    // The window manager relays the user's click some time after it, even after the box was
    // drawn: the click's time tells that it came before.
    return time != 0 && before_drawn_ != 0 && static_cast<qint32>(time - before_drawn_) < 0;
}

bool Box_Input_Watch::nativeEventFilter(const QByteArray& type, void* message, qintptr*) {
    const Window_Event event = Decode_Window_Event(type, message, atoms_);
    const bool watching = !found_ && owner_;
    switch (event.kind) {
    case Window_Event::Kind::Key_Press:
    case Window_Event::Kind::Key_Release:
        if (!event.sent)
            Note_Time(event.time);
        // On the watch's clock only where that is the display's.
        if (!event.sent && !drawn_ && event.kind == Window_Event::Kind::Key_Press &&
            time_property_ != 0)
            Typed_Before(event.time);
        return !message_box_ && Keep_For_Form(event, message);
    case Window_Event::Kind::Focus_In:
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
        // The display's answer to the box's first paint: it has drawn the box.
        if (painted_ && event.property == time_property_ && event.window == box_.internalWinId())
            Drawn(event.time);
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
    case Window_Event::Kind::Other:
        break;
    }
    return false;
}

bool Box_Input_Watch::Keep_For_Form(const Window_Event& event, const void* message) {
    // A key sent again comes back for the form, which has the focus now: Qt takes it there.
    if (event.sent) {
        if (keys_on_their_way_ > 0)
            --keys_on_their_way_;
        return false;
    }
    // Until the form has the focus the display gives the keys to a window that the form blocks,
    // where Qt drops them; they go to the form after the keys typed before it and before any that
    // comes later. Without a display to send them again, none is kept.
    if (!Display_Connection())
        return false;
    if (!given_kept_ && box_.isActiveWindow() && kept_keys_.isEmpty() && !Has_Kept_For_Form(box_))
        given_kept_ = true;
    if (given_kept_ && keys_on_their_way_ == 0)
        return false;
    constexpr qsizetype Core_Event_Size = 32;
    kept_keys_.append(QByteArray(static_cast<const char*>(message), Core_Event_Size));
    if (given_kept_)
        Send_Kept();
    return true;
}

void Box_Input_Watch::Form_Activated() {
    if (activated_)
        return;
    activated_ = true;
    // After the activation has given the form's field its focus, which may select its text.
    QMetaObject::invokeMethod(
        this, [this] { Give_Kept(); }, Qt::QueuedConnection);
}

void Box_Input_Watch::Give_Kept() {
    // A key may end the form: the rest are no one's then.
    const auto open = [this] {
        return box_.windowHandle() && box_.isVisible() && !Is_Closed_Form(&box_);
    };
    for (const auto& key : Take_Kept_For_Form(box_)) {
        if (!open())
            break;
        QCoreApplication::sendEvent(box_.windowHandle(), key.get());
    }
    given_kept_ = true;
    if (open())
        Send_Kept();
    kept_keys_.clear();
}

void Box_Input_Watch::Send_Kept() {
    for (const QByteArray& key : std::as_const(kept_keys_))
        if (Send_Key_Again(Display_Connection(), key.constData(), box_.internalWinId()))
            ++keys_on_their_way_;
    kept_keys_.clear();
}

void Box_Input_Watch::Button(const Window_Event& event) {
    // Only the left button clicks a control; the others change nothing, as at rest.
    if (event.button != Window_Event::Left_Button)
        return;
    const bool press = event.kind == Window_Event::Kind::Press;
    // A press the user gave once the box was on the screen was meant for the box, which drops it
    // as any modal box does; a press before it still ends in its click.
    if (press && drawn_) {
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
    const bool closes =
        control && Closes_Window(control) && control->isVisible() && control->isEnabled();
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

void Box_Input_Watch::Found() {
    found_ = true;
    given_();
}
