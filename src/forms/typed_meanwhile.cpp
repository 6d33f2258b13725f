#include "forms/typed_meanwhile.h"

#include "forms/box/box_display.h"
#include "forms/box/closed_forms.h"
#include "forms/box/form_type_ahead.h"
#include "platform/program_state.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWindow>

namespace {

bool Is_Text_Field(const QWidget& widget) {
    return qobject_cast<const QLineEdit*>(&widget) ||
           qobject_cast<const QPlainTextEdit*>(&widget) || qobject_cast<const QTextEdit*>(&widget);
}

// The field that a click on pressed gives the focus: the edit or drop-down list it lies in.
QWidget* Field_Clicked(QWidget* pressed, const QWidget& window) {
    for (QWidget* widget = pressed; widget && widget != &window; widget = widget->parentWidget())
        if (Is_Text_Field(*widget) || qobject_cast<QComboBox*>(widget) ||
            qobject_cast<QAbstractSpinBox*>(widget))
            return (widget->focusPolicy() & Qt::ClickFocus) || widget->focusProxy() ? widget
                                                                                    : nullptr;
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
// and whether its field takes it). After a click that no field takes, the keys are dropped until
// one a field takes; a key pressed before such a click and released after it is dropped whole,
// so that nothing stays down where its press went.
std::vector<bool> Keys_Given(const Kept_Keys& keys,
                             const std::vector<std::pair<std::size_t, bool>>& clicks) {
    std::vector<bool> given(keys.size(), true);
    bool dropping = false;
    std::size_t next = 0;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        for (; next < clicks.size() && clicks[next].first == i; ++next)
            dropping = !clicks[next].second;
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

Typed_Meanwhile::Typed_Meanwhile(const QWidget* window) : window_(window) {
    QCoreApplication::instance()->installEventFilter(this);
}

Typed_Meanwhile::~Typed_Meanwhile() {
    QCoreApplication::instance()->removeEventFilter(this);
}

void Typed_Meanwhile::Give(QWidget& window) {
    QCoreApplication::instance()->removeEventFilter(this);
    if (asked_ || linked_ || !window.isVisible() || !window.windowHandle())
        return;
    std::vector<std::pair<std::size_t, bool>> clicks;
    for (const Click& click : clicks_)
        clicks.emplace_back(click.after_keys, Takes(click, window));
    const Kept_Keys& keys = keys_.Keys();
    const std::vector<bool> given = Keys_Given(keys, clicks);
    // A key or a click may have ended the window: the rest are no one's then.
    const auto ended = [&window] { return Is_Closed_Form(&window) || !window.isVisible(); };
    std::size_t next = 0;
    for (std::size_t i = 0; i <= keys.size(); ++i) {
        for (; next < clicks_.size() && clicks_[next].after_keys == i; ++next) {
            if (!clicks[next].second)
                continue;
            Replay(clicks_[next]);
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

bool Typed_Meanwhile::eventFilter(QObject* target, QEvent* event) {
    if (Link_Busy != 0)
        linked_ = true;
    if (event->type() == QEvent::MouseButtonPress && event->spontaneous() && !linked_ && window_ &&
        target == window_->windowHandle())
        Clicked(*static_cast<const QMouseEvent*>(event));
    if (!target->isWidgetType())
        return false;
    const auto* widget = static_cast<const QWidget*>(target);
    if (event->type() == QEvent::Show && widget != window_ && qobject_cast<const QDialog*>(widget))
        Asked(*widget);
    if ((event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) ||
        !event->spontaneous() || linked_ || widget->window() != window_)
        return false;
    keys_.Add(*static_cast<const QKeyEvent*>(event));
    return true;
}

// Seen as the window system gives it to the window, once, before Qt finds the control under the
// pointer; the control, closed now, does nothing with it.
void Typed_Meanwhile::Clicked(const QMouseEvent& press) {
    if (press.button() != Qt::LeftButton)
        return;
    const QPoint at = window_->mapFromGlobal(press.globalPosition().toPoint());
    QWidget* pressed = window_->childAt(at);
    // A window manager that takes the click first hands it on after keys typed later, even in
    // the same millisecond; by the display's times it goes before them.
    const Kept_Keys& keys = keys_.Keys();
    std::size_t after = keys.size();
    while (Display_Connection() && after > 0 && keys[after - 1]->timestamp() != 0 &&
           Not_Before(keys[after - 1]->timestamp(), press.timestamp()))
        --after;
    clicks_.push_back({after, Field_Clicked(pressed, *window_), pressed,
                       pressed ? pressed->mapFrom(window_, at) : at, press.modifiers(),
                       press.timestamp()});
}

bool Typed_Meanwhile::Takes(const Click& click, const QWidget& window) {
    return click.field && click.field->window() == &window && click.field->isEnabled() &&
           click.field->isVisible();
}

// The focus as a click gives it; in a text field the click itself, which puts the caret where it
// landed (or selects what the field selects on such a click). A drop-down list is not opened: the
// keys after the click are for it, not for its list.
void Typed_Meanwhile::Replay(const Click& click) {
    click.field->setFocus(Qt::MouseFocusReason);
    if (!click.pressed ||
        !(Is_Text_Field(*click.pressed) || Is_Text_Field(*click.pressed->parentWidget())))
        return;
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, click.at, click.pressed->mapToGlobal(click.at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                          click.modifiers);
        event.setTimestamp(click.time);
        QCoreApplication::sendEvent(click.pressed, &event);
        if (!click.pressed)
            return;
    }
}

// What was typed before a question answers nothing; before a form the user's click opened, it
// was typed for the form. A form the program opened of its own leaves it the window's.
void Typed_Meanwhile::Asked(const QWidget& dialog) {
    Form_Type_Ahead* keeper = Form_Type_Ahead::Of(dialog);
    if (!keeper && !qobject_cast<const QMessageBox*>(&dialog))
        return;
    Kept_Keys typed = keys_.Take();
    clicks_.clear();
    if (keeper && !asked_ && !linked_)
        keeper->Keep(std::move(typed));
    asked_ = true;
}
