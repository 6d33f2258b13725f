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
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        QPushButton::keyPressEvent(event);
        return;
    }
    // A key held down presses once, as Space does.
    if (!repeat)
        click();
}

void Caption_Button::keyReleaseEvent(QKeyEvent* event) {
    repeats_.Repeat(*event);
    QPushButton::keyReleaseEvent(event);
}
