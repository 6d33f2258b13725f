/*
 * Sends a configuration to a logger over an open link, then has the logger store it and restart. A
 * Send_Run carries the link, the blocks and one shared mark, clear_needed, through the steps. The
 * mark is set where the logger's old channels or station settings differ from the new ones, so
 * each old block has to be read before its successor is sent. The data on the logger is cleared
 * only if the mark is set, and that happens before the store and the restart.
 */
#include "station/config_send.h"

#include "link/block_commands.h"
#include "link/station_checks.h"
#include "link/station_commands.h"
#include "link/stop_request.h"
#include "link/value_requests.h"
#include "platform/dates.h"
#include "platform/program_state.h"
#include "records/cfg_conventions.h"
#include "records/station_status_record.h"

#include <cstring>
#include <memory>

namespace {

struct Send_Run {
    KVKommunikationsStruktur& link;
    Stick_Config_File& blocks;
    const Send_Hooks& hooks;
    bool clear_needed = false;

    // Reads each channel the logger holds, notes a difference, sends the new one anyway.
    bool Channels() {
        for (int c = 0; c < Channel_Count; ++c) {
            KanalBlock logger{};
            if (DX_Get_Kanal(link, logger, c) == 0)
                return false;
            // The comparison is bytewise over the whole block, so one differing byte in one
            // channel is enough. Nothing resets the mark during a run.
            if (std::memcmp(&logger, &blocks.Kanal[c], sizeof logger) != 0)
                clear_needed = true;
            if (DX_Set_Kanal(link, blocks.Kanal[c], c) == 0)
                return false;
            hooks.progress(c);
        }
        return true;
    }

    bool Other_Blocks(Station_Block& logger_station) {
        // After a failure the remaining exchanges are skipped by the && chain, while the progress
        // still runs on to 65.
        bool ok = true;
        hooks.progress(60);
        ok = ok && DX_Set_Open_Collector(link, blocks.OC) != 0;
        hooks.progress(61);
        ok = ok && DX_Set_NMEA(link, blocks.NMEA) != 0;
        hooks.progress(62);
        ok = ok && DX_Set_DAC(link, blocks.DAC) != 0;
        hooks.progress(63);
        ok = ok && DX_Set_DV(link, blocks.DV) != 0;
        ok = ok && DX_Set_Kunde(link, blocks.Kunde) != 0;
        hooks.progress(64);
        ok = ok && DX_Get_Station(link, logger_station) != 0;
        hooks.progress(65);
        return ok;
    }

    bool Station(const Station_Block& logger_station) {
        // Of the station block only these two fields call for a clear; other differences are sent
        // without one.
        if (logger_station.Mittelwert_Intervall != blocks.Station.Mittelwert_Intervall ||
            logger_station.Extremwerte != blocks.Station.Extremwerte)
            clear_needed = true;
        const double now = Date_Now();
        // The time goes in before Close_Block finishes the block for sending. The hook below gets
        // the same now, so the caller can record the very instant the logger was given.
        blocks.Station.Konfigurationszeit = Date_To_Unix(now);
        Close_Block(blocks.Station);
        if (DX_Set_Station(link, blocks.Station) == 0)
            return false;
        hooks.station_taken(now);
        hooks.progress(70);
        return true;
    }

    // A refused clear fails the send: storing and restarting would leave data that no longer
    // matches the configuration. A store or restart that a Close stopped was never sent: the
    // send failed, whatever a refusal would only warn about.
    bool Store_And_Restart() {
        if (clear_needed) {
            hooks.pause();
            if (DX_Clear_CF(link) == 0)
                return false;
        }
        hooks.pause();
        if (DX_Write_CFG(link) == 0) {
            if (Stop_Was_Requested())
                return false;
            hooks.not_stored();
        }
        hooks.progress(98);
        hooks.pause();
        DX_Restart(link);
        return !Stop_Was_Requested();
    }

    bool Run() {
        if (DX_Check_KORVEL_MsgBox(link, hooks.owner) == 0)
            return false;
        bool ok = false;
        auto status = std::make_unique<StationStatusRecord>();
        if (DX_Get_Station_Status(link, *status) != 0) {
            ok = Check_Logger_Type(hooks.owner,
                                   Logger_Text(status->Firmware, sizeof status->Firmware)) == 0;
            // Other_Blocks fills this block and Station compares against it. The && order
            // guarantees that Station never compares against the empty one.
            Station_Block logger_station{};
            ok = ok && Channels() && Other_Blocks(logger_station) && Station(logger_station) &&
                 Store_And_Restart();
        }
        // Reached after a failed send too, so 100 means that the run has ended; only ok tells
        // whether it succeeded.
        hooks.progress(100);
        hooks.pause();
        return ok;
    }
};

} // namespace

bool Send_Config_Blocks(KVKommunikationsStruktur& link, Stick_Config_File& blocks,
                        const Send_Hooks& hooks) {
    Send_Run run{link, blocks, hooks};
    return run.Run();
}
