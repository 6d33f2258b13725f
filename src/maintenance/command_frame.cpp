#include "maintenance/command_frame.h"

#include "forms/form.h"
#include "link/link_open.h"
#include "link/link_record.h"
#include "platform/language_texts.h"
#include "platform/program_state.h"
#include "records/modem_record.h"
#include "records/station_record.h"

bool Open_Station_Link(KVKommunikationsStruktur& link, QWidget* owner) {
    InitKVKommunikationsStruktur(link, Current_Station, Current_Modem);
    const qint32 port = link.ComPort;
    if (OpenComPort(link) == port)
        return true;
    COM_Port_Error_MsgBox(owner);
    return false;
}

void Cancel_Or_Abort(QWidget* form) {
    if (Link_Busy == 1)
        Abort_Flag = 1;
    else
        Close_Form(form, 0);
}

void Tell_Outcome(const QString& section, const Message_Def& message, QWidget* owner) {
    if (Abort_Flag == 0)
        Show_Message(section, message, owner);
}
