/*
 * Keeps the addresses of forms marked closed and looks windows up among them.
 */
#include "forms/closed_forms.h"

#include <QObject>
#include <QSet>
#include <QWidget>

namespace {
// A form leaves it as it goes.
QSet<const QObject*>& Closed_Forms() {
    static QSet<const QObject*> closed;
    return closed;
}
} // namespace

void Mark_Form_Closed(QWidget& form) {
    if (Closed_Forms().contains(&form))
        return;
    Closed_Forms().insert(&form);
    // Without this removal, a new form allocated at the same address would count as closed.
    QObject::connect(&form, &QObject::destroyed,
                     [](const QObject* gone) { Closed_Forms().remove(gone); });
}

bool Is_Closed_Form(const QWidget* window) {
    return window && Closed_Forms().contains(window);
}
