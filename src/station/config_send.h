#pragma once

// The send's exchanges with the logger on an open link, apart from the window: the station
// window runs them with its progress bar, pauses and boxes, a benchmark bare.

#include "link/link_record.h"
#include "records/usb_stick_file.h"

#include <QtGlobal>

#include <functional>

class QWidget;

struct Send_Hooks {
    std::function<void(int)> progress = [](int) {};
    std::function<void()> pause = [] {}; // the 1 s between clear, store and restart
    // The logger took the station block, stamped with this instant.
    std::function<void(double)> station_taken = [](double) {};
    std::function<void()> not_stored = [] {}; // the store refused: the send goes on
    QWidget* owner = nullptr;                 // of the critical-error and logger-type boxes
};

// From the critical-error check to the restart; blocks' station block gets the time of sending.
// True when every step on the logger succeeded; false when Abort_Flag stopped one.
bool Send_Config_Blocks(KVKommunikationsStruktur& link, Stick_Config_File& blocks,
                        const Send_Hooks& hooks);
