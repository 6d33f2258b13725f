/*
 * Stores the closed mark as a dynamic property; a window without it yields an invalid QVariant,
 * hence false.
 */
#include "forms/box/closed_forms.h"

#include <QVariant>
#include <QWidget>

namespace {
constexpr char Closed_Form_Property[] = "korvel_form_closed";
} // namespace

void Mark_Form_Closed(QWidget& form) {
    form.setProperty(Closed_Form_Property, true);
}

bool Is_Closed_Form(const QWidget* window) {
    return window && window->property(Closed_Form_Property).toBool();
}
