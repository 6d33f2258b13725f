#pragma once

#include "aimed_faults.h"
#include "faults.h"
#include "station.h"

#include <QByteArray>
#include <map>
#include <optional>

// What every line to the simulator shares.
struct Sim {
    Station station;
    Fault_Queue faults;
    Aimed_Faults aimed;
    int slow_ms = 5000; // delay of a slow reply
    // Command code -> the data every request with it is answered with, nullopt refusing it.
    std::map<quint8, std::optional<QByteArray>> standing;
};
