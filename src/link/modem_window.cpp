/*
 * Passes the dialling's status calls on to the hooks of one shared service; a hook that is not set
 * makes its call do nothing.
 */
#include "link/modem_window.h"

Service<Modem_Window_Fns>& Modem_Window_Service() {
    static Service<Modem_Window_Fns> service;
    return service;
}

void Show_Modem_Window() {
    if (const auto show = Modem_Window_Service().get().show)
        show();
}

void Set_Modem_Status(const QString& text) {
    if (const auto set_status = Modem_Window_Service().get().set_status)
        set_status(text);
}

void Close_Modem_Window() {
    if (const auto close = Modem_Window_Service().get().close)
        close();
}
