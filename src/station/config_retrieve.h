#pragma once

// The retrieve's exchanges with the logger on an open link, apart from the window: the station
// window runs them with its progress bar and boxes, a benchmark bare.

#include "link/link_record.h"
#include "records/identity_block.h"
#include "records/station_status_record.h"
#include "records/usb_stick_file.h"

#include <QtGlobal>

#include <functional>

class QWidget;

// What a logger gives back: its blocks (a channel not in use as Init_Kanal leaves it), its
// identity and its status.
struct Retrieved_Config {
    Stick_Config_File blocks{};
    IdentitatBlock identity{};
    StationStatusRecord status{};
};

struct Retrieve_Hooks {
    std::function<void(int)> progress = [](int) {};
    // A channel block (number 1..60) with a wrong sum; it is replaced by an in-use default.
    std::function<void(int)> bad_channel_sum = [](int) {};
    // The station block's sum is wrong; it is taken all the same.
    std::function<void()> bad_station_sum = [] {};
    QWidget* owner = nullptr; // of the critical-error and logger-type boxes
};

// From the critical-error check to the station block. True when every block came; after the
// first failure nothing more is asked.
bool Retrieve_Config_Blocks(KVKommunikationsStruktur& link, Retrieved_Config& config,
                            const Retrieve_Hooks& hooks);
