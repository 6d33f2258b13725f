#include "forms/box/form_type_ahead.h"

#include "forms/box/box_display.h"
#include "forms/box/closed_forms.h"
#include "forms/box/key_press_times.h"
#include "platform/window_events.h"

#include <QCoreApplication>
#include <QDialog>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace {
// The keepers that live now, the innermost last.
QList<Form_Type_Ahead*>& Keepers() {
    static QList<Form_Type_Ahead*> keepers;
    return keepers;
}

int& Program_Steps() {
    static int steps = 0;
    return steps;
}

Form_Type_Ahead*& Starting_Keeper() {
    static Form_Type_Ahead* keeper = nullptr;
    return keeper;
}

constexpr char Waits_For_Start_Property[] = "korvel_waits_for_start_step";

// The gate and the window's action keep keys of different windows, each in its order; their times,
// the display's where it gives them (which wrap), put them back into one.
void Sort_By_Time(Kept_Keys& keys) {
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) {
        return static_cast<qint32>(static_cast<quint32>(a->timestamp() - b->timestamp())) < 0;
    });
}
} // namespace

std::unique_ptr<QKeyEvent> Copy_Key(const QKeyEvent& key) {
    auto copy = std::make_unique<QKeyEvent>(
        key.type(), key.key(), key.modifiers(), key.nativeScanCode(), key.nativeVirtualKey(),
        key.nativeModifiers(), key.text(), key.isAutoRepeat(), static_cast<quint16>(key.count()));
    copy->setTimestamp(key.timestamp());
    return copy;
}

void Typed_Keys::Add(const QKeyEvent& key) {
    // Kept from the windows it was meant for, it counts for a box's rule all the same.
    if (key.type() == QEvent::KeyPress && key.nativeScanCode() != 0 && key.timestamp() != 0 &&
        Display_Connection())
        Note_Key_Press(static_cast<quint32>(key.timestamp()));
    if (!repeats_.Repeat(key))
        keys_.push_back(Copy_Key(key));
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

Form_Type_Ahead::Form_Type_Ahead(QDialog& form)
    : form_(form), waits_for_step_(form.property(Waits_For_Start_Property).toBool()) {
    if (Form_Type_Ahead* before = Start_Step::Keeper(); before && &before->form_ != &form)
        Take_Over(*before);
    Keepers().append(this);
    if (form.isActiveWindow())
        Activated();
    QCoreApplication::instance()->installEventFilter(this);
    QCoreApplication::instance()->installNativeEventFilter(this);
}

Form_Type_Ahead::~Form_Type_Ahead() {
    QCoreApplication::instance()->removeNativeEventFilter(this);
    QCoreApplication::instance()->removeEventFilter(this);
    Keepers().removeOne(this);
}

Form_Type_Ahead* Form_Type_Ahead::Of(const QWidget& form) {
    for (Form_Type_Ahead* keeper : std::as_const(Keepers()))
        if (&keeper->form_ == &form)
            return keeper;
    return nullptr;
}

void Form_Type_Ahead::Keep(Kept_Keys keys) {
    for (auto& key : keys)
        typed_.push_back(std::move(key));
    if (given_)
        Give_Kept();
}

void Form_Type_Ahead::Take_Over(Form_Type_Ahead& before) {
    for (auto& key : before.typed_)
        typed_.push_back(std::move(key));
    before.typed_.clear();
    native_ = before.native_ + native_;
    before.native_.clear();
    before.given_ = true;
}

bool Form_Type_Ahead::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &form_ && event->type() == QEvent::WindowActivate)
        Activated();
    return false;
}

void Form_Type_Ahead::Activated() {
    if (activated_)
        return;
    activated_ = true;
    // After the activation has given the form's field its focus, which may select its text.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!waits_for_step_ && !given_)
                Give_Kept();
        },
        Qt::QueuedConnection);
}

void Form_Type_Ahead::Give_Kept() {
    // A key may end the form: the rest are no one's then.
    const auto open = [this] {
        return form_.windowHandle() && form_.isVisible() && !Is_Closed_Form(&form_);
    };
    Kept_Keys typed = std::exchange(typed_, {});
    Sort_By_Time(typed);
    for (const auto& key : typed) {
        if (!open())
            break;
        QCoreApplication::sendEvent(form_.windowHandle(), key.get());
    }
    given_ = true;
    if (open())
        Send_Native();
    else
        native_.clear();
}

bool Form_Type_Ahead::nativeEventFilter(const QByteArray& type, void* message, qintptr*) {
    const Window_Event event = Decode_Window_Event(type, message, {});
    if (event.kind != Window_Event::Kind::Key_Press &&
        event.kind != Window_Event::Kind::Key_Release)
        return false;
    // A key sent again comes back for the form, which has the focus now: Qt takes it there.
    if (event.sent) {
        if (keys_on_their_way_ > 0)
            --keys_on_their_way_;
        return false;
    }
    // Without a display to send them again, none is kept.
    if (!Display_Connection())
        return false;
    // Kept here, Qt never gives it, and it comes back as the program's own: a box's rule counts it
    // now.
    if (event.kind == Window_Event::Kind::Key_Press)
        Note_Key_Press(event.time);
    if (!given_ && !waits_for_step_ && form_.isActiveWindow() && native_.isEmpty() &&
        typed_.empty())
        given_ = true;
    if (given_ && keys_on_their_way_ == 0)
        return false;
    constexpr qsizetype Core_Event_Size = 32;
    native_.append(QByteArray(static_cast<const char*>(message), Core_Event_Size));
    if (given_)
        Send_Native();
    return true;
}

void Form_Type_Ahead::Send_Native() {
    for (const QByteArray& key : std::as_const(native_))
        if (Send_Key_Again(Display_Connection(), key.constData(), form_.internalWinId()))
            ++keys_on_their_way_;
    native_.clear();
}

void Wait_For_Start_Step(QDialog& form) {
    form.setProperty(Waits_For_Start_Property, true);
}

Start_Step::Start_Step(QDialog& form)
    : keeper_(Form_Type_Ahead::Of(form)), outer_(Starting_Keeper()) {
    form.setProperty(Waits_For_Start_Property, false);
    if (keeper_ && !keeper_->given_)
        Starting_Keeper() = keeper_;
}

Start_Step::~Start_Step() {
    Starting_Keeper() = outer_;
    if (!keeper_)
        return;
    keeper_->waits_for_step_ = false;
    if (keeper_->activated_ && !keeper_->given_)
        keeper_->Give_Kept();
}

Form_Type_Ahead* Start_Step::Keeper() {
    return Starting_Keeper();
}
