/*
 * Maps form names to show functions in one table for the whole process. Registration fills or
 * clears entries, and Open_Window looks a name up and runs what it finds.
 */
#include "shell/window_registry.h"

#include <QHash>

namespace {
QHash<QString, Show_Window_Fn>& Registered_Windows() {
    static QHash<QString, Show_Window_Fn> windows;
    return windows;
}
} // namespace

void Register_Window(const QString& form, Show_Window_Fn show) {
    if (show)
        Registered_Windows().insert(form, std::move(show));
    else
        Registered_Windows().remove(form);
}

void Register_Windows(std::span<const Window_Def> windows) {
    // A null show pointer becomes an empty function, so such a row removes its name.
    for (const Window_Def& window : windows)
        Register_Window(QLatin1String(window.form), window.show);
}

bool Window_Registered(const QString& form) {
    return Registered_Windows().contains(form);
}

QStringList Registered_Window_Names() {
    return Registered_Windows().keys();
}

bool Open_Window(const QString& form, QWidget* owner, qint32 modal, qint32 user_value) {
    // A copy: the window may register or remove names while it runs its loop.
    const Show_Window_Fn show = Registered_Windows().value(form);
    // An unknown name yields an empty function.
    if (!show)
        return false;
    // The window's own result is dropped; true only says that the form was registered.
    show(owner, modal, user_value);
    return true;
}
