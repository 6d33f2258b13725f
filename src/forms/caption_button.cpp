#include "forms/caption_button.h"

#include "forms/box/display_key_watch.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QWindow>

#include <utility>

namespace {
QRect Caption_Room(const QPushButton& button, const QStyleOptionButton& option) {
    return button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
}

// Drops the press of key at the display's time, wherever Qt gives it but to home (any window where
// none): a press that belonged to receiver, which can no longer take it. The drop ends with that
// press, the next other key event, or receiver.
class Press_Drop : public QObject {
public:
    Press_Drop(QObject& receiver, int key, quint64 time, const QWidget* home = nullptr)
        : QObject(&receiver), key_(key), time_(time), home_(home) {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* target, QEvent* event) override {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
            return false;
        const auto* key = static_cast<const QKeyEvent*>(event);
        const bool at_home =
            home_ && (target == home_->windowHandle() ||
                      (target->isWidgetType() && static_cast<QWidget*>(target)->window() == home_));
        const bool dropped = !at_home && key->type() == QEvent::KeyPress && Key_Id(*key) == key_ &&
                             key->timestamp() == time_;
        // Whatever key comes next, the press is past.
        QCoreApplication::instance()->removeEventFilter(this);
        deleteLater();
        return dropped;
    }

private:
    int key_;
    quint64 time_;
    QPointer<const QWidget> home_;
};
} // namespace

bool Caption_Button::Wraps() const {
    if (text().isEmpty() || !icon().isNull())
        return false;
    QStyleOptionButton option;
    initStyleOption(&option);
    return Caption_Room(*this, option).height() >= 2 * fontMetrics().height();
}

void Caption_Button::paintEvent(QPaintEvent* event) {
    if (!Wraps()) {
        QPushButton::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);
    QRect room = Caption_Room(*this, option);
    if (option.state & (QStyle::State_On | QStyle::State_Sunken))
        room.translate(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this),
                       style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this));
    painter.drawItemText(room, Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic,
                         option.palette, isEnabled(), caption, QPalette::ButtonText);
}

void Caption_Button::keyPressEvent(QKeyEvent* event) {
    Watch_Display_Keys();
    const bool repeat = repeats_.Repeat(*event);
    if (waiting_) {
        // The release and its repeat's press are one hold: neither clicks.
        if (repeat && event->key() == Qt::Key_Space)
            waiting_.reset();
        else
            Give_Waiting_Release(false);
    }
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!repeat)
            click();
        return;
    case Qt::Key_Space:
        // Held down, it stays pressed.
        if (repeat)
            return;
        break;
    default:
        break;
    }
    QPushButton::keyPressEvent(event);
}

void Caption_Button::keyReleaseEvent(QKeyEvent* event) {
    Watch_Display_Keys();
    repeats_.Repeat(*event);
    if (waiting_)
        Give_Waiting_Release(false);
    // Space clicks at the release of its hold alone: a release whose key the display has pressed
    // again since, at the release's own time, waits for that press, which may be its repeat's.
    // Whatever else comes first for the button ends the wait, the release being the user's.
    const std::optional<quint32> press = event->key() == Qt::Key_Space && !event->isAutoRepeat()
                                             ? Press_After(*event)
                                             : std::nullopt;
    // Pressed again later by the display's clock, the key was let go and struck anew: the release
    // is the user's and clicks now, before what was read after it (a click elsewhere) moves the
    // focus or starts anything.
    if (press && *press != static_cast<quint32>(event->timestamp())) {
        // Struck at the button, the press types nothing in another window that the focus went to
        // before it is read.
        new Press_Drop(*this, Key_Id(*event), *press, window());
        QPushButton::keyReleaseEvent(event);
        return;
    }
    if (press) {
        waiting_ = Waiting_Release{Key_Id(*event), *press, event->modifiers(), ++waits_};
        QMetaObject::invokeMethod(
            this,
            [this, turn = waits_] {
                if (waiting_ && waiting_->turn == turn)
                    Give_Waiting_Release(false);
            },
            Qt::QueuedConnection);
        return;
    }
    QPushButton::keyReleaseEvent(event);
}

void Caption_Button::focusOutEvent(QFocusEvent* event) {
    if (waiting_)
        Give_Waiting_Release(true);
    QPushButton::focusOutEvent(event);
}

void Caption_Button::hideEvent(QHideEvent* event) {
    if (waiting_)
        Give_Waiting_Release(true);
    QPushButton::hideEvent(event);
}

void Caption_Button::changeEvent(QEvent* event) {
    const bool lost = (event->type() == QEvent::EnabledChange && !isEnabled()) ||
                      (event->type() == QEvent::ActivationChange && !isActiveWindow());
    if (waiting_ && lost)
        Give_Waiting_Release(true);
    QPushButton::changeEvent(event);
}

void Caption_Button::Give_Waiting_Release(bool lost) {
    const Waiting_Release waiting = *std::exchange(waiting_, std::nullopt);
    // The press the release waited for was struck here: it types nothing where the focus went.
    if (lost)
        new Press_Drop(*this, waiting.key, waiting.press_time);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, waiting.modifiers);
    QPushButton::keyReleaseEvent(&release);
}
