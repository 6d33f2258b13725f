#include "forms/box/form_type_ahead.h"

#include "forms/box/box_display.h"
#include "forms/box/closed_forms.h"
#include "forms/box/display_key_watch.h"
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

Form_Type_Ahead::Form_Type_Ahead(QDialog& form)
    : form_(form), waits_for_step_(form.property(Waits_For_Start_Property).toBool()) {
    if (Form_Type_Ahead* before = Starting_Keeper(); before && &before->form_ != &form)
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

void Form_Type_Ahead::Wait_For_Start_Step(QDialog& form) {
    form.setProperty(Waits_For_Start_Property, true);
}

Form_Type_Ahead* Form_Type_Ahead::Begin_Start_Step(QDialog& form) {
    Form_Type_Ahead* const outer = Starting_Keeper();
    form.setProperty(Waits_For_Start_Property, false);
    if (Form_Type_Ahead* keeper = Of(form); keeper && !keeper->given_)
        Starting_Keeper() = keeper;
    return outer;
}

void Form_Type_Ahead::End_Start_Step(QDialog& form, Form_Type_Ahead* outer) {
    Starting_Keeper() = outer;
    Form_Type_Ahead* keeper = Of(form);
    if (!keeper)
        return;
    keeper->waits_for_step_ = false;
    if (keeper->activated_ && !keeper->given_)
        keeper->Give_Kept();
}
