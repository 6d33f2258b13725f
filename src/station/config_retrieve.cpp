/*
 * Fetches a logger's configuration over an open link into the caller's Retrieved_Config, one block
 * after another. The status has to come first: its firmware text decides whether the logger type
 * is accepted, and its channel flags decide which channels are asked for. From there a single ok
 * result runs through the steps, and once it is false the && chains skip the exchanges that
 * follow. Blocks that had already arrived stay in the caller's config, so a false result can leave
 * it partly filled.
 */
#include "station/config_retrieve.h"

#include "link/block_commands.h"
#include "link/station_checks.h"
#include "link/value_requests.h"
#include "records/cfg_conventions.h"

namespace {

struct Retrieve_Run {
    KVKommunikationsStruktur& link;
    Retrieved_Config& config;
    const Retrieve_Hooks& hooks;

    bool Channels() {
        for (int c = 0; c < Channel_Count; ++c) {
            KanalBlock& block = config.blocks.Kanal[c];
            if (config.status.Kanal_Aktiv[c] != 0) {
                if (DX_Get_Kanal(link, block, c) == 0)
                    return false;
                if (Check_CFG_Checksum(Block_Bytes(block)) != 1) {
                    // The in-use mark is set after Init_Kanal, which leaves a channel as not in
                    // use. The hook takes the number counted from 1, so c = 4 is reported as 5.
                    Init_Kanal(block);
                    block.Kanal_Aktiv = 1;
                    hooks.bad_channel_sum(c + 1);
                }
            } else {
                Init_Kanal(block);
            }
            hooks.progress(c);
        }
        return true;
    }

    // The progress moves whether or not the blocks are asked for.
    bool Other_Blocks(bool ok) {
        Stick_Config_File& blocks = config.blocks;
        hooks.progress(61);
        ok = ok && DX_Get_Open_Collector(link, blocks.OC) != 0;
        hooks.progress(62);
        ok = ok && DX_Get_NMEA(link, blocks.NMEA) != 0;
        hooks.progress(64);
        ok = ok && DX_Get_DAC(link, blocks.DAC) != 0;
        hooks.progress(65);
        ok = ok && DX_Get_DV(link, blocks.DV) != 0;
        hooks.progress(66);
        ok = ok && DX_Get_Kunde(link, blocks.Kunde) != 0;
        hooks.progress(67);
        ok = ok && DX_Get_Identitat(link, config.identity) != 0;
        hooks.progress(68);
        ok = ok && DX_Get_Station(link, blocks.Station) != 0;
        // Testing ok first keeps the sum from being judged on a station block that was not
        // fetched.
        if (ok && Check_CFG_Checksum(Block_Bytes(blocks.Station)) != 1)
            hooks.bad_station_sum();
        hooks.progress(69);
        return ok;
    }

    bool Run() {
        if (DX_Check_KORVEL_MsgBox(link, hooks.owner) == 0)
            return false;
        bool ok = DX_Get_Station_Status(link, config.status) != 0;
        ok = ok && Check_Logger_Type(hooks.owner, Logger_Text(config.status.Firmware,
                                                              sizeof config.status.Firmware)) == 0;
        ok = ok && Channels();
        return Other_Blocks(ok);
    }
};

} // namespace

bool Retrieve_Config_Blocks(KVKommunikationsStruktur& link, Retrieved_Config& config,
                            const Retrieve_Hooks& hooks) {
    Retrieve_Run run{link, config, hooks};
    return run.Run();
}
