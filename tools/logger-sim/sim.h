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
    // How many bytes of each request's data its line shows; -1 all. A test that cannot read the
    // lines while a long transfer runs keeps them short.
    qsizetype log_bytes = -1;
    int slow_ms = 5000; // delay of a slow reply
    // Command code -> the data every request with it is answered with, nullopt refusing it.
    std::map<quint8, std::optional<QByteArray>> standing;
};
