#include "forms/box/form_own_keys.h"

#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>

Form_Own_Keys::Form_Own_Keys(QDialog& form) : form_(form) {
    QCoreApplication::instance()->installEventFilter(this);
}

Form_Own_Keys::~Form_Own_Keys() {
    QCoreApplication::instance()->removeEventFilter(this);
}

bool Form_Own_Keys::eventFilter(QObject* watched, QEvent* event) {
    if (!watched->isWidgetType() || static_cast<const QWidget*>(watched)->window() != &form_)
        return false;
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return false;
    // Offered to each widget in turn, one event is judged alike each time: a press adds its key
    // once, a release notes the same time again.
    const auto& key = *static_cast<const QKeyEvent*>(event);
    const bool repeat = repeats_.Repeat(key);
    if (event->type() == QEvent::KeyPress && !repeat)
        own_keys_.insert(Key_Id(key));
    return !own_keys_.contains(Key_Id(key));
}
