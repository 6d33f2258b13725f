#include "forms/caption_button.h"

#include <QKeyEvent>
#include <QStyleOptionButton>
#include <QStylePainter>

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
    // A repeat's release lets no key go: Space clicks at the release of its hold alone.
    if (repeats_.Repeat(*event) && event->key() == Qt::Key_Space)
        return;
    QPushButton::keyReleaseEvent(event);
}
