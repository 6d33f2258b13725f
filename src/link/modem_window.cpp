#include "link/modem_window.h"

namespace {
Modem_Window_Service& Service() {
    static Modem_Window_Service service;
    return service;
}
} // namespace

void Set_Modem_Window_Service(Modem_Window_Service service) {
    Service() = std::move(service);
}

void Show_Modem_Window() {
    if (Service().show)
        Service().show();
}

void Set_Modem_Status(const QString& text) {
    if (Service().set_status)
        Service().set_status(text);
}

void Close_Modem_Window() {
    if (Service().close)
        Service().close();
}
