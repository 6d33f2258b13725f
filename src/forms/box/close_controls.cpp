/*
 * Keeps the mark as a dynamic property on the widget, which the queries look for up its parent
 * chain.
 */
#include "forms/box/close_controls.h"

#include <QVariant>
#include <QWidget>

namespace {
constexpr char Close_Control_Property[] = "korvel_closes_window";
} // namespace

void Mark_As_Close_Control(QWidget& control) {
    control.setProperty(Close_Control_Property, true);
}

bool Closes_Window(const QWidget* control) {
    // The walk ends before the window itself, so a mark set on a window is never found.
    for (const QWidget* widget = control; widget && !widget->isWindow();
         widget = widget->parentWidget())
        if (widget->property(Close_Control_Property).toBool())
            return true;
    return false;
}

bool Usable_Close_Control(const QWidget* control) {
    return control && Closes_Window(control) && control->isVisible() && control->isEnabled();
}
