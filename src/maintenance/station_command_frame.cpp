/*
 * Carries out the one job behind the action button: ask, prepare the link record, open the link,
 * check, send, tell the outcome, close. A guard holds the link, the cursor and the action button
 * for the time of the run.
 */
#include "maintenance/station_command_frame.h"

#include "forms/link_guard.h"
#include "link/link_record.h"
#include "link/station_checks.h"
#include "maintenance/command_frame.h"
#include "platform/comport/comport.h"
#include "platform/program_state.h"
#include "records/modem_record.h"
#include "records/station_record.h"

Station_Command_Frame::Station_Command_Frame(QWidget* owner, const Station_Command_Def& def)
    : Form(owner, def.window), def_(def) {}

void Station_Command_Frame::Run_Command() {
    if (def_.question && Show_Message(Section(), *def_.question, this) == Msg_Result::No)
        return;

    KVKommunikationsStruktur link{};
    InitKVKommunikationsStruktur(link, Current_Station, Current_Modem);
    // The action button would start a second run on the held link.
    Link_Guard job(this, {Control(def_.controls[1].name)},
                   def_.hold_busy_cursor ? Busy_Cursor::Held : Busy_Cursor::Shown);
    if (job.Open(link, this)) {
        // When the check returns 0, nothing is sent and no outcome is told, yet the dialog still
        // closes.
        if (!def_.check_station || DX_Check_KORVEL_MsgBox(link, this) != 0) {
            const bool done = def_.command(link) == 1;
            if (done && def_.pause_before_success_ms > 0)
                ComSleepMS(link.Handle, def_.pause_before_success_ms);
            Tell_Outcome(Section(), done ? *def_.success : *def_.failure, this);
        }
    }
    // Released by hand, so that the guard lets go before the dialog it works on is closed.
    job.Release();
    Close_Form(this, 0);
}
