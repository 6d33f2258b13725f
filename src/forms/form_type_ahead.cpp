#include "forms/form_type_ahead.h"

#include "forms/box_display.h"
#include "forms/closed_forms.h"
#include "platform/window_events.h"

#include <QCoreApplication>
#include <QDialog>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace {
struct Kept_For {
    QPointer<const QWidget> form;
    Kept_Keys keys;
};

Kept_For& Kept() {
    static Kept_For kept;
    return kept;
}

int& Program_Steps() {
    static int steps = 0;
    return steps;
}
} // namespace

void Keep_For_Form(const QWidget& form, Kept_Keys keys) {
    Kept_For& kept = Kept();
    if (kept.form != &form) {
        kept.form = &form;
        kept.keys.clear();
    }
    for (auto& key : keys)
        kept.keys.push_back(std::move(key));
}

bool Has_Kept_For_Form(const QWidget& form) {
    return Kept().form == &form && !Kept().keys.empty();
}

Kept_Keys Take_Kept_For_Form(const QWidget& form) {
    Kept_For& kept = Kept();
    Kept_Keys keys;
    if (kept.form == &form)
        keys.swap(kept.keys);
    kept = {};
    // The gate and the window's action keep keys of different windows, each in its order; their
    // times, the display's where it gives them (which wrap), put them back into one.
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) {
        return static_cast<qint32>(static_cast<quint32>(a->timestamp() - b->timestamp())) < 0;
    });
    return keys;
}

std::unique_ptr<QKeyEvent> Copy_Key(const QKeyEvent& key) {
    auto copy = std::make_unique<QKeyEvent>(
        key.type(), key.key(), key.modifiers(), key.nativeScanCode(), key.nativeVirtualKey(),
        key.nativeModifiers(), key.text(), key.isAutoRepeat(), static_cast<quint16>(key.count()));
    copy->setTimestamp(key.timestamp());
    return copy;
}

void Typed_Keys::Add(const QKeyEvent& key) {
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

Form_Type_Ahead::Form_Type_Ahead(QDialog& form) : form_(form) {
    if (form.isActiveWindow())
        Activated();
    QCoreApplication::instance()->installEventFilter(this);
    QCoreApplication::instance()->installNativeEventFilter(this);
}

Form_Type_Ahead::~Form_Type_Ahead() {
    QCoreApplication::instance()->removeNativeEventFilter(this);
    QCoreApplication::instance()->removeEventFilter(this);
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
        this, [this] { Give_Kept(); }, Qt::QueuedConnection);
}

void Form_Type_Ahead::Give_Kept() {
    // A key may end the form: the rest are no one's then.
    const auto open = [this] {
        return form_.windowHandle() && form_.isVisible() && !Is_Closed_Form(&form_);
    };
    for (const auto& key : Take_Kept_For_Form(form_)) {
        if (!open())
            break;
        QCoreApplication::sendEvent(form_.windowHandle(), key.get());
    }
    given_kept_ = true;
    if (open())
        Send_Kept();
    else
        kept_keys_.clear();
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
    // Until the form has the focus the display gives the keys to a window that the form blocks,
    // where Qt drops them; they go to the form after the keys typed before it and before any that
    // comes later. Without a display to send them again, none is kept.
    if (!Display_Connection())
        return false;
    if (!given_kept_ && form_.isActiveWindow() && kept_keys_.isEmpty() && !Has_Kept_For_Form(form_))
        given_kept_ = true;
    if (given_kept_ && keys_on_their_way_ == 0)
        return false;
    constexpr qsizetype Core_Event_Size = 32;
    kept_keys_.append(QByteArray(static_cast<const char*>(message), Core_Event_Size));
    if (given_kept_)
        Send_Kept();
    return true;
}

void Form_Type_Ahead::Send_Kept() {
    for (const QByteArray& key : std::as_const(kept_keys_))
        if (Send_Key_Again(Display_Connection(), key.constData(), form_.internalWinId()))
            ++keys_on_their_way_;
    kept_keys_.clear();
}
