#include "forms/input_meanwhile.h"

#include "forms/box/box_display.h"
#include "forms/box/close_controls.h"
#include "forms/box/closed_forms.h"
#include "forms/box/form_type_ahead.h"
#include "forms/pointer_replay.h"
#include "platform/program_state.h"
#include "platform/window_events.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>

#include <algorithm>
#include <utility>

namespace {

bool Is_Field(const QWidget& widget) {
    return qobject_cast<const QLineEdit*>(&widget) ||
           qobject_cast<const QPlainTextEdit*>(&widget) ||
           qobject_cast<const QTextEdit*>(&widget) || qobject_cast<const QComboBox*>(&widget) ||
           qobject_cast<const QAbstractSpinBox*>(&widget);
}

// The control a press on pressed was aimed at, open now or not: the field or other control it lies
// in that takes the focus some way; none for a label or an empty spot.
QWidget* Aimed_Control(QWidget* pressed, const QWidget& window) {
    for (QWidget* widget = pressed; widget && widget != &window; widget = widget->parentWidget())
        if (Is_Field(*widget) || widget->focusPolicy() != Qt::NoFocus || widget->focusProxy())
            return widget;
    return nullptr;
}

// What becomes of a kept click or wheel turn at the action's end, and of the keys after it.
enum class Verdict {
    Replay, // into an open field, on a control the action left open, or a turn that gives a control
            // the focus: given back, the keys go on
    Drop,   // on a control the action closed, or on one closed by its end: the keys after it are
            // dropped
    Pass,   // on nothing that takes the focus, or on a greyed control: the keys after it go on
    Turn,   // a turn that gives no control the focus: given back, the keys as before it
};

// The control that a wheel turn on pressed would give the focus, open now or not.
QWidget* Wheel_Control(QWidget* pressed, const QWidget& window) {
    for (QWidget* widget = pressed; widget && widget != &window; widget = widget->parentWidget())
        if (Takes_Focus(*widget, Qt::WheelFocus))
            return widget;
    return nullptr;
}

// The display's times, which wrap; input given within one of its milliseconds has one time.
bool Not_Before(quint64 time, quint64 than) {
    return static_cast<qint32>(static_cast<quint32>(time - than)) >= 0;
}

bool Same_Key(const QKeyEvent& a, const QKeyEvent& b) {
    return a.key() == b.key() && a.nativeScanCode() == b.nativeScanCode();
}

// Which of the kept keys are given, with the clicks among them (how many keys came before each,
// and its verdict). After a click whose keys are dropped, they are dropped until a click into a
// field; a key pressed before such a click and released after it is dropped whole, so that
// nothing stays down where its press went.
std::vector<bool> Keys_Given(const Kept_Keys& keys,
                             const std::vector<std::pair<std::size_t, Verdict>>& clicks) {
    std::vector<bool> given(keys.size(), true);
    bool dropping = false;
    std::size_t next = 0;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        for (; next < clicks.size() && clicks[next].first == i; ++next)
            if (clicks[next].second == Verdict::Replay || clicks[next].second == Verdict::Drop)
                dropping = clicks[next].second == Verdict::Drop;
        given[i] = !dropping;
    }
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (!given[i] || keys[i]->type() != QEvent::KeyPress)
            continue;
        for (std::size_t j = i + 1; j < keys.size(); ++j) {
            if (keys[j]->type() == QEvent::KeyRelease && Same_Key(*keys[j], *keys[i])) {
                given[i] = given[j];
                break;
            }
        }
    }
    return given;
}

} // namespace

Input_Meanwhile::Input_Meanwhile(const QWidget* window, const QList<QWidget*>& closed)
    : window_(window) {
    for (QWidget* control : closed)
        closed_.append(control);
    QCoreApplication::instance()->installEventFilter(this);
}

Input_Meanwhile::~Input_Meanwhile() {
    QCoreApplication::instance()->removeNativeEventFilter(this);
    QCoreApplication::instance()->removeEventFilter(this);
}

void Input_Meanwhile::Read_To_End() {
    time_property_ = Display_Time_Property();
    if (asked_ || linked_ || !window_ || time_property_ == 0 || !window_->isVisible())
        return;
    QCoreApplication::instance()->installNativeEventFilter(this);
    answered_ = false;
    if (!Ask_Display_Time(Display_Connection(), window_->internalWinId(), time_property_))
        return;
    QTimer bound;
    bound.setSingleShot(true);
    bound.start(Display_Answer_Wait_Ms);
    while (!answered_ && bound.isActive())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

bool Input_Meanwhile::nativeEventFilter(const QByteArray& type, void* message, qintptr*) {
    const Window_Event event = Decode_Window_Event(type, message, {});
    // The display's answer comes after all it took before it was asked.
    if (event.kind == Window_Event::Kind::Property && event.property == time_property_ && window_ &&
        event.window == window_->internalWinId())
        answered_ = true;
    return false;
}

void Input_Meanwhile::Give(QWidget& window) {
    QCoreApplication::instance()->removeNativeEventFilter(this);
    QCoreApplication::instance()->removeEventFilter(this);
    if (asked_ || linked_ || !window.isVisible() || !window.windowHandle())
        return;
    std::vector<std::pair<std::size_t, Verdict>> clicks;
    for (const Gesture& gesture : gestures_) {
        const QWidget* aimed = gesture.aimed;
        const bool open =
            aimed && aimed->window() == &window && aimed->isEnabled() && aimed->isVisible();
        Verdict verdict = Verdict::Pass;
        if (gesture.at_control && gesture.wheel)
            verdict = !aimed || !Takes_Focus(*aimed, Qt::WheelFocus) ? Verdict::Turn
                      : open                                         ? Verdict::Replay
                                                                     : Verdict::Drop;
        else if (gesture.at_control)
            verdict = open && !gesture.closes && (gesture.left_open || Is_Field(*aimed))
                          ? Verdict::Replay
                          : Verdict::Drop;
        clicks.emplace_back(gesture.after_keys, verdict);
    }
    const Kept_Keys& keys = keys_.Keys();
    const std::vector<bool> given = Keys_Given(keys, clicks);
    // A key or a click may have ended the window: the rest are no one's then.
    const auto ended = [&window] { return Is_Closed_Form(&window) || !window.isVisible(); };
    std::size_t next = 0;
    for (std::size_t i = 0; i <= keys.size(); ++i) {
        for (; next < pointer_.size() && pointer_[next].after_keys == i; ++next) {
            const Verdict verdict = clicks[pointer_[next].gesture].second;
            if (verdict != Verdict::Replay && verdict != Verdict::Turn)
                continue;
            // Qt's widgets take the press that makes a double click as the double click alone.
            const bool makes_double = next + 1 < pointer_.size() &&
                                      pointer_[next + 1].event.type == QEvent::MouseButtonDblClick;
            if (pointer_[next].event.type == QEvent::MouseButtonPress && makes_double)
                continue;
            Replay_Pointer(window, pointer_[next].event);
            if (ended())
                return;
        }
        if (i == keys.size())
            break;
        if (!given[i])
            continue;
        QCoreApplication::sendEvent(window.windowHandle(), Copy_Key(*keys[i]).get());
        if (ended())
            return;
    }
}

bool Input_Meanwhile::eventFilter(QObject* target, QEvent* event) {
    if (Link_Busy != 0)
        linked_ = true;
    const QEvent::Type type = event->type();
    if ((type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
         type == QEvent::MouseButtonDblClick || type == QEvent::MouseMove) &&
        event->spontaneous() && !linked_ && window_ && target == window_->windowHandle())
        return Pointed(*static_cast<const QMouseEvent*>(event));
    // Taken, so that nothing open under the pointer turns now and once more at the end.
    if (type == QEvent::Wheel && event->spontaneous() && !linked_ && window_ &&
        target == window_->windowHandle()) {
        Wheeled(*static_cast<const QWheelEvent*>(event));
        return true;
    }
    if (!target->isWidgetType())
        return false;
    const auto* widget = static_cast<const QWidget*>(target);
    if (type == QEvent::Show && widget != window_ && qobject_cast<const QDialog*>(widget))
        Asked(*widget);
    if ((type != QEvent::KeyPress && type != QEvent::KeyRelease) || !event->spontaneous() ||
        linked_ || widget->window() != window_)
        return false;
    keys_.Add(*static_cast<const QKeyEvent*>(event));
    return true;
}

// Seen as the window system gives it to the window, once, before Qt finds the control under the
// pointer. A click on a control is taken, so that one the action left open acts only in its place
// among the keys; the closing control's click is the window's Close and acts now, and one on
// nothing or on a greyed control does what it does at rest, which is nothing. Moves count only with
// a button down. True: taken.
bool Input_Meanwhile::Pointed(const QMouseEvent& event) {
    const QEvent::Type type = event.type();
    const std::size_t after =
        Keys_Before(event.timestamp(), pointer_.empty() ? 0 : pointer_.back().after_keys);
    if (type == QEvent::MouseButtonPress && event.buttons() == event.button()) {
        pressed_ = gestures_.size();
        gestures_.push_back(Aimed_At(after, event.globalPosition(), false));
        button_down_ = true;
    }
    if (!button_down_ || (type == QEvent::MouseMove && event.buttons() == Qt::NoButton))
        return false;
    pointer_.push_back({after, pressed_, Given(event)});
    if (type == QEvent::MouseButtonRelease && event.buttons() == Qt::NoButton)
        button_down_ = false;
    const Gesture& gesture = gestures_[pressed_];
    return gesture.at_control && !gesture.closes;
}

// A turn of the wheel is a gesture of its own, also while a button is down.
void Input_Meanwhile::Wheeled(const QWheelEvent& event) {
    const std::size_t after =
        Keys_Before(event.timestamp(), pointer_.empty() ? 0 : pointer_.back().after_keys);
    gestures_.push_back(Aimed_At(after, event.globalPosition(), true));
    pointer_.push_back({after, gestures_.size() - 1, Given(event)});
}

// Judged as the user gave it: what is greyed then stays a click on nothing, whatever the action
// opens by its end.
Input_Meanwhile::Gesture Input_Meanwhile::Aimed_At(std::size_t after_keys, const QPointF& global,
                                                   bool wheel) const {
    const QPoint at = window_->mapFromGlobal(global.toPoint());
    QWidget* under = window_->childAt(at);
    QWidget* aimed = wheel ? Wheel_Control(under, *window_) : nullptr;
    if (!aimed)
        aimed = Aimed_Control(under, *window_);
    return {after_keys,
            aimed,
            aimed && !Greyed(*aimed),
            wheel,
            aimed && aimed->isEnabled(),
            !wheel && aimed && Closes_Window(aimed)};
}

// Shut of its own, or inside a control that is, other than by the action: the user saw it greyed
// before the action began.
bool Input_Meanwhile::Greyed(const QWidget& control) const {
    const auto by_action = [this](const QWidget* widget) {
        return std::any_of(closed_.begin(), closed_.end(),
                           [widget](const QPointer<QWidget>& closed) { return closed == widget; });
    };
    for (const QWidget* widget = &control; widget && widget != window_;
         widget = widget->parentWidget())
        if (widget->testAttribute(Qt::WA_ForceDisabled) && !by_action(widget))
            return true;
    return false;
}

// A window manager that takes a click first hands it on after keys typed later, even in the same
// millisecond; by the display's times it goes before them.
std::size_t Input_Meanwhile::Keys_Before(quint64 time, std::size_t not_below) const {
    const Kept_Keys& keys = keys_.Keys();
    std::size_t after = keys.size();
    while (Display_Connection() && after > not_below && keys[after - 1]->timestamp() != 0 &&
           Not_Before(keys[after - 1]->timestamp(), time))
        --after;
    return after;
}

// What was typed before a question answers nothing; before a form the user's click opened, it
// was typed for the form. A form the program opened of its own leaves it the window's.
void Input_Meanwhile::Asked(const QWidget& dialog) {
    Form_Type_Ahead* keeper = Form_Type_Ahead::Of(dialog);
    if (!keeper && !qobject_cast<const QMessageBox*>(&dialog))
        return;
    Kept_Keys typed = keys_.Take();
    gestures_.clear();
    pointer_.clear();
    button_down_ = false;
    pressed_ = 0;
    if (keeper && !asked_ && !linked_)
        keeper->Keep(std::move(typed));
    asked_ = true;
}
