#pragma once

// The dialling-status window FRMMODEM belongs to the maintenance dialogs; the dialling reaches it
// only through this service, which the program fills at start and tests fill with their own hook.
// Without a service the dialling runs without a visible status.

#include "platform/service.h"

#include <QString>
#include <functional>

struct Modem_Window_Fns {
    std::function<void()> show;                     // FRMMODEM_Show: no owner, modeless, 0
    std::function<void(const QString&)> set_status; // replaces the text of lblStatus
    std::function<void()> close;                    // closes Modem_Window with the value 0
};

Service<Modem_Window_Fns>& Modem_Window_Service();

void Show_Modem_Window();
// Does nothing once the window is gone.
void Set_Modem_Status(const QString& text);
void Close_Modem_Window();
