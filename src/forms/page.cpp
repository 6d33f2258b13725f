/*
 * Builds a hidden child widget from a form definition and applies the form's resize rules whenever
 * its size changes.
 */
#include "forms/page.h"

#include "forms/form_help.h"

#include <QKeyEvent>

Page::Page(QWidget* host, const Form_Def& def) : QWidget(host), Control_Host(this, def) {
    setObjectName(QStringLiteral("FORM_KORVEL_CMD_") + QString::fromLatin1(def.form) +
                  QStringLiteral("_CLASS"));
    setGeometry(def.place.x, def.place.y, def.place.width, def.place.height);
    Set_Control_Colours(this, Colour_Default, def.background);
    // Hidden explicitly, because Qt would otherwise show the page together with its host.
    hide();
}

void Page::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1)
        Open_Form_Help(Def().help_context);
    event->ignore();
}

void Page::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    core_.Apply_Resize_Rules(size());
}
