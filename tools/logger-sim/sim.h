#pragma once

#include "faults.h"
#include "station.h"

// What every line to the simulator shares.
struct Sim {
    Station station;
    Fault_Queue faults;
    int slow_ms = 5000; // delay of a slow reply
};
