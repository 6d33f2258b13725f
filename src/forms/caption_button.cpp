#include "forms/caption_button.h"

#include <QKeyEvent>
#include <QStyleOptionButton>
#include <QStylePainter>

#include <utility>

namespace {
QRect Caption_Room(const QPushButton& button, const QStyleOptionButton& option) {
    return button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
}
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
    const bool repeat = repeats_.Repeat(*event);
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!repeat)
            click();
        return;
    case Qt::Key_Space:
        // A release that waited was the user's when this press is not its repeat's.
        if (std::exchange(space_release_waits_, false) && !repeat) {
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, event->modifiers());
            QPushButton::keyReleaseEvent(&release);
        }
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
    repeats_.Repeat(*event);
    // Space clicks at the release of its hold alone: a release whose key is still down waits for
    // the press after it, which tells a repeat's from one the user gave.
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat() && Still_Down(*event)) {
        space_release_waits_ = true;
        return;
    }
    QPushButton::keyReleaseEvent(event);
}
