/*
 * Turns a left-button release inside the label's own rectangle into clicked().
 */
#include "forms/static_control.h"

#include <QMouseEvent>

void Static_Control::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}
