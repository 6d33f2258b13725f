#include "maintenance/station_command_frame.h"

#include "link/link_record.h"
#include "link/station_checks.h"
#include "maintenance/command_frame.h"
#include "platform/comport/comport.h"
#include "platform/program_state.h"

Station_Command_Frame::Station_Command_Frame(QWidget* owner, const Station_Command_Def& def)
    : Form(owner, def.window), def_(def) {}

void Station_Command_Frame::Run_Command() {
    const Job_Guard job(running_);
    if (!job.Owns())
        return;
    if (def_.question && Show_Message(Section(), *def_.question, this) == Msg_Result::No)
        return;

    Show_Wait_Cursor(this);
    if (!def_.hold_busy_cursor)
        Busy_Cursor_Flag = 0;
    KVKommunikationsStruktur link{};
    if (Open_Station_Link(link, this)) {
        Show_Wait_Cursor(this);
        if (def_.hold_busy_cursor)
            Busy_Cursor_Flag = 1;
        Link_Busy = 1;
        Abort_Flag = 0;
        if (!def_.check_station || DX_Check_KORVEL_MsgBox(link, this) != 0) {
            const bool done = def_.command(link) == 1;
            if (done && def_.pause_before_success_ms > 0)
                ComSleepMS(link.Handle, def_.pause_before_success_ms);
            Show_Message(Section(), done ? *def_.success : *def_.failure, this);
        }
        Close_Station_Link(link);
    }
    Show_Arrow_Cursor(this);
    Busy_Cursor_Flag = 0;
    Close_Form(this, 0);
}
