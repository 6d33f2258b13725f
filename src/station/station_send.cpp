#include "forms/form.h"
#include "maintenance/dxconfigmsg.h"
#include "platform/comport/comport.h"
#include "platform/debug_output.h"
#include "platform/language_texts.h"
#include "platform/program_state.h"
#include "platform/services.h"
#include "records/cfg_build.h"
#include "records/modem_record.h"
#include "records/usb_stick_file.h"
#include "station/config_send.h"
#include "station/dxstation.h"
#include "station/station_messages.h"
#include "station/station_road_messages.h"
#include "station/station_transfer.h"

#include <memory>

namespace {

const QString Send_Procedure = QStringLiteral("DXSTATION_CMDSEND_BN_CLICKED");

bool Confirmed(QWidget* owner) {
    const QString text =
        Is_German()
            ? QStringLiteral("Die Daten im KORVEL Speicher werden durch die Neukonfiguration "
                             "gelöscht.\r\n\r\nWollen Sie jetzt die Konfiguration durchführen?\r\n")
            : Get_Lng_Text(Station_Section, QStringLiteral("msgText_10")) + Crlf + Crlf +
                  Get_Lng_Text(Station_Section, QStringLiteral("msgText_11")) + Crlf;
    Msg_Box_Request request;
    request.text = text;
    request.caption = Msg_Caption;
    request.buttons = Msg_Buttons::Yes_No;
    request.icon = Msg_Icon::Warning;
    request.default_button = Msg_Result::Yes;
    request.owner = owner;
    return Msg_Box(request) == Msg_Result::Yes;
}

enum class Send_End { Refused, Failed, Sent };

// Everything the send does once the pages are read, under the job's guard, which closes link.
// taken: the logger took the station block, and record was stored stamped with it.
Send_End Save_And_Send(DXSTATION& window, Link_Guard& job, KVKommunikationsStruktur& link,
                       StationRecord& record, bool& taken) {
    Current_Station = record;
    Save_Data_DXSTATION(record);

    auto blocks = std::make_unique<Stick_Config_File>();
    qint32 err = 0;
    Build_CFG_Records(record, blocks->Station, blocks->Kunde, blocks->OC, blocks->NMEA, blocks->DAC,
                      blocks->DV, blocks->Kanal, err);
    if (err != 0) {
        Incomplete_Box(&window, false);
        return Send_End::Refused;
    }
    // A close during the save is seen here, before anything goes to the logger.
    if (Stop_Requested())
        return Send_End::Failed;

    InitKVKommunikationsStruktur(link, Current_Station, Current_Modem);
    if (!job.Open(link, &window))
        return Send_End::Refused;
    Transfer_Scope scope(window, job, 70);
    Send_Hooks hooks;
    hooks.owner = &window;
    hooks.progress = [&scope](int value) { scope.Progress(value); };
    hooks.pause = [&link] { ComSleepMS(link.Handle, 1000); };
    // What was sent is what is kept: the record the blocks came from, stamped with the instant
    // the logger now carries and addressed by its number from now on.
    hooks.station_taken = [&record, &taken](double now) {
        record.Letzte_Konfiguration = now;
        record.SNAP_Adresse = -1;
        Current_Station = record;
        Save_Data_DXSTATION(record);
        taken = true;
    };
    hooks.not_stored = [&window] {
        Show_Message(Station_Section, Message(Send_Messages, 13), &window);
    };
    bool ok = false;
    Run_With_Fault_Line(Send_Procedure, [&] { ok = Send_Config_Blocks(link, *blocks, hooks); });
    return ok ? Send_End::Sent : Send_End::Failed;
}

void Send_Configuration(DXSTATION& window) {
    if (Check_Port_Selected() == 1)
        return;
    if (New_Mode == 1) {
        Show_Message(Station_Section, Message(Send_Messages, 4), &window);
        return;
    }
    if (!Confirmed(&window))
        return;
    auto record = std::make_unique<StationRecord>();
    bool taken = false;
    Send_End end = Send_End::Refused;
    {
        // One job on the link from the read on: a close stops it at its next step that may stop.
        // What the pages show now is what is saved, sent and shown again at the end: the action
        // keeps them, the list and the factory box closed until then.
        KVKommunikationsStruktur link{};
        Link_Guard job(&window);
        if (!Read_Road_Record(window, *record, false, Message(Send_Messages, 16),
                              Message(Send_Messages, 12)))
            return;
        end = Save_And_Send(window, job, link, *record, taken);
    }
    if (end == Send_End::Refused)
        return;
    // Closed under the send: nobody is left to tell.
    if (!Form_Exists(&window))
        return;
    // Shown once the job has given the pages back: showing applies the station's protection and
    // mode rule to them, which must not open them while the send still runs.
    if (taken)
        Show_Data_DXSTATION(*record);
    if (end == Send_End::Sent)
        DXCONFIGMSG_Show(&window, 1, 0);
    else
        Show_Message(Station_Section, Message(Send_Messages, 16), &window);
}

} // namespace

void DXSTATION::DXSTATION_CMDSEND_BN_CLICKED() {
    Run_Alone(Action_Inputs(*this), [this] { Send_Configuration(*this); });
}
