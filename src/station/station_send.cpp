#include "link/block_commands.h"
#include "link/station_checks.h"
#include "link/station_commands.h"
#include "link/value_requests.h"
#include "maintenance/dxconfigmsg.h"
#include "platform/comport/comport.h"
#include "platform/cp1252.h"
#include "platform/dates.h"
#include "platform/debug_output.h"
#include "platform/program_state.h"
#include "platform/services.h"
#include "records/cfg_build.h"
#include "records/cfg_conventions.h"
#include "records/station_status_record.h"
#include "records/usb_stick_file.h"
#include "station/check_configuration.h"
#include "station/dxstation.h"
#include "station/station_road_messages.h"
#include "station/station_transfer.h"

#include <cstring>
#include <memory>

namespace {

const QString Section = QStringLiteral("DXSTATION");
const QString Procedure = QStringLiteral("DXSTATION_CMDSEND_BN_CLICKED");

bool Confirmed(QWidget* owner) {
    const QString text =
        Is_German()
            ? QStringLiteral("Die Daten im KORVEL Speicher werden durch die Neukonfiguration "
                             "gelöscht.\r\n\r\nWollen Sie jetzt die Konfiguration durchführen?\r\n")
            : Get_Lng_Text(Section, QStringLiteral("msgText_10")) + QStringLiteral("\r\n\r\n") +
                  Get_Lng_Text(Section, QStringLiteral("msgText_11")) + QStringLiteral("\r\n");
    Msg_Box_Request request;
    request.text = text;
    request.caption = Msg_Caption;
    request.buttons = Msg_Buttons::Yes_No;
    request.icon = Msg_Icon::Warning;
    request.default_button = Msg_Result::Yes;
    request.owner = owner;
    return Msg_Box(request) == Msg_Result::Yes;
}

// One send on an open link: the record it was built from, its blocks and what the window shows.
struct Send_Job {
    DXSTATION& window;
    KVKommunikationsStruktur& link;
    Transfer_Scope& scope;
    StationRecord& record;
    Stick_Config_File& blocks;
    bool clear_needed = false;

    void Pause() { ComSleepMS(link.Handle, 1000); }

    // Reads each channel the logger holds, notes a difference, sends the new one anyway.
    bool Channels() {
        for (int c = 0; c < Channel_Count; ++c) {
            KanalBlock logger{};
            if (DX_Get_Kanal(link, logger, c) == 0)
                return false;
            if (std::memcmp(&logger, &blocks.Kanal[c], sizeof logger) != 0)
                clear_needed = true;
            if (DX_Set_Kanal(link, blocks.Kanal[c], c) == 0)
                return false;
            scope.Progress(c);
        }
        return true;
    }

    bool Other_Blocks(Station_Block& logger_station) {
        bool ok = true;
        scope.Progress(60);
        ok = ok && DX_Set_Open_Collector(link, blocks.OC) != 0;
        scope.Progress(61);
        ok = ok && DX_Set_NMEA(link, blocks.NMEA) != 0;
        scope.Progress(62);
        ok = ok && DX_Set_DAC(link, blocks.DAC) != 0;
        scope.Progress(63);
        ok = ok && DX_Set_DV(link, blocks.DV) != 0;
        ok = ok && DX_Set_Kunde(link, blocks.Kunde) != 0;
        scope.Progress(64);
        ok = ok && DX_Get_Station(link, logger_station) != 0;
        scope.Progress(65);
        return ok;
    }

    bool Station(const Station_Block& logger_station) {
        if (logger_station.Mittelwert_Intervall != blocks.Station.Mittelwert_Intervall ||
            logger_station.Extremwerte != blocks.Station.Extremwerte)
            clear_needed = true;
        const double now = Date_Now();
        blocks.Station.Konfigurationszeit = Date_To_Unix(now);
        Close_Block(blocks.Station);
        if (DX_Set_Station(link, blocks.Station) == 0)
            return false;
        // What was sent is what is kept: the record the blocks came from, stamped with the
        // instant the logger now carries and addressed by its number from now on.
        record.Letzte_Konfiguration = now;
        record.SNAP_Adresse = -1;
        Current_Station = record;
        Save_Data_DXSTATION(record);
        Show_Data_DXSTATION(record);
        scope.Progress(70);
        return true;
    }

    bool Store_And_Restart() {
        if (clear_needed) {
            Pause();
            if (DX_Clear_CF(link) == 0)
                return false;
        }
        Pause();
        if (DX_Write_CFG(link) == 0)
            Show_Message(Section, Message(Send_Messages, 13), &window);
        scope.Progress(98);
        Pause();
        DX_Restart(link);
        return true;
    }

    // True when every step on the logger succeeded.
    bool Run() {
        if (DX_Check_KORVEL_MsgBox(link, &window) == 0)
            return false;
        bool ok = false;
        auto status = std::make_unique<StationStatusRecord>();
        if (DX_Get_Station_Status(link, *status) != 0) {
            ok = Check_Logger_Type(&window,
                                   Logger_Text(status->Firmware, sizeof status->Firmware)) == 0;
            Station_Block logger_station{};
            ok = ok && Channels() && Other_Blocks(logger_station) && Station(logger_station) &&
                 Store_And_Restart();
        }
        scope.Progress(100);
        Pause();
        return ok;
    }
};

void Send_Configuration(DXSTATION& window) {
    if (Check_Port_Selected() == 1)
        return;
    if (New_Mode == 1) {
        Show_Message(Section, Message(Send_Messages, 4), &window);
        return;
    }
    if (!Confirmed(&window))
        return;
    const QString name = Chosen_Station_Name(window);
    if (name.isEmpty()) {
        Invalid_Name_Box(&window, false);
        return;
    }
    auto record = std::make_unique<StationRecord>();
    Put_Text(record->Stationsname, name);
    if (!Read_Data_DXSTATION(*record)) {
        Show_Message(Section, Message(Send_Messages, 16), &window);
        return;
    }
    if (record->Stationsnummer == 0) {
        Show_Message(Section, Message(Send_Messages, 12), &window);
        return;
    }
    if (Check_Configuration(&window, *record) == 1)
        return;
    Current_Station = *record;
    Save_Data_DXSTATION(*record);

    auto blocks = std::make_unique<Stick_Config_File>();
    qint32 err = 0;
    Build_CFG_Records(*record, blocks->Station, blocks->Kunde, blocks->OC, blocks->NMEA,
                      blocks->DAC, blocks->DV, blocks->Kanal, err);
    if (err != 0) {
        Incomplete_Box(&window, false);
        return;
    }

    KVKommunikationsStruktur link{};
    if (!Open_Transfer_Link(&window, link))
        return;
    bool ok = false;
    {
        Transfer_Scope scope(window, link, 70);
        Send_Job job{window, link, scope, *record, *blocks};
        Run_With_Fault_Line(Procedure, [&] { ok = job.Run(); });
    }
    if (ok)
        DXCONFIGMSG_Show(&window, 1, 0);
    else
        Show_Message(Section, Message(Send_Messages, 16), &window);
}

} // namespace

void DXSTATION::DXSTATION_CMDSEND_BN_CLICKED() {
    if (Station_Busy == 1)
        return;
    Station_Busy = 1;
    Send_Configuration(*this);
    Station_Busy = 0;
}
