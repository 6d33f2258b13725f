#include "forms/unseen_box_close.h"

#include "forms/form_core.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>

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
} // namespace

Close_Request_Atoms& Display_Close_Request_Atoms() {
    static Close_Request_Atoms atoms = Find_Close_Request_Atoms(Display_Connection());
    return atoms;
}

Unseen_Box_Close::Unseen_Box_Close(const QWidget& box, const QWidget* owner,
                                   std::function<void()> given)
    : box_(box), given_(std::move(given)) {
    const QWidget* modal = QApplication::activeModalWidget();
    if (owner && (!modal || modal == owner))
        owner_ = const_cast<QWidget*>(owner);
    // Without a window to close the watch still drops the keys given before the box was drawn.
    if (owner_)
        atoms_ = Display_Close_Request_Atoms();
    time_property_ = Display_Time_Property();
    const QWindow* handle = box.windowHandle();
    drawn_ = box.isVisible() && handle && handle->isExposed();
    const_cast<QWidget&>(box).installEventFilter(this);
    QCoreApplication::instance()->installNativeEventFilter(this);
}

Unseen_Box_Close::~Unseen_Box_Close() {
    QCoreApplication::instance()->removeNativeEventFilter(this);
}

void Unseen_Box_Close::Give() const {
    if (!found_)
        return;
    if (clicked_)
        clicked_->click();
    else if (owner_)
        owner_->close();
}

bool Unseen_Box_Close::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &box_ || event->type() != QEvent::Paint || painted_)
        return false;
    painted_ = true;
    // Its window is exposed. Without a display to ask, what it paints is on the screen now.
    if (time_property_ == 0) {
        drawn_ = true;
        return false;
    }
    // What the paint draws goes to the display as this event ends; input the display took before
    // it had drawn that may still be read later. The display's time after the drawing tells it.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!Ask_Display_Time(Display_Connection(), box_.internalWinId(), time_property_)) {
                drawn_ = true;
                return;
            }
            QTimer::singleShot(Display_Answer_Wait_Ms, this, [this] { drawn_ = true; });
        },
        Qt::QueuedConnection);
    return false;
}

void Unseen_Box_Close::Note_Time(quint32 time) {
    // The display's times wrap after 49 days: the later of two is the one a short step ahead.
    if (!drawn_ && time != 0 &&
        (before_drawn_ == 0 || static_cast<qint32>(time - before_drawn_) > 0))
        before_drawn_ = time;
}

bool Unseen_Box_Close::Given_Before_Box(quint32 time) const {
    if (!drawn_)
        return true;
    // The window manager relays the user's click some time after it, even after the box was
    // drawn: the click's time tells that it came before.
    return time != 0 && before_drawn_ != 0 && static_cast<qint32>(time - before_drawn_) < 0;
}

bool Unseen_Box_Close::nativeEventFilter(const QByteArray& type, void* message, qintptr*) {
    const Window_Event event = Decode_Window_Event(type, message, atoms_);
    const bool watching = !found_ && owner_;
    switch (event.kind) {
    case Window_Event::Kind::Key_Press:
    case Window_Event::Kind::Key_Release:
        return Drop_Key(event);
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
            drawn_ = true;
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

bool Unseen_Box_Close::Drop_Key(const Window_Event& event) {
    Note_Time(event.time);
    if (event.kind == Window_Event::Kind::Key_Release) {
        if (!keys_down_.remove(event.key))
            return false;
        key_released_ = event;
        return true;
    }
    const bool repeat = keys_down_.contains(event.key) ||
                        (event.key == key_released_.key && event.time == key_released_.time);
    // A key the user gave once the box was on the screen is the box's, as at rest.
    if (!repeat && !Given_Before_Box(event.time))
        return false;
    keys_down_.insert(event.key);
    return true;
}

void Unseen_Box_Close::Button(const Window_Event& event) {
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

void Unseen_Box_Close::Found() {
    found_ = true;
    given_();
}
