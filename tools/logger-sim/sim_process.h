#pragma once

#include "stand-in/stand_in_process.h"

// The logger simulator as a child process.
class Logger_Sim_Process : public Stand_In_Process {
public:
    // For example {"--tcp", "0", "--address", "7"}; handed_down: a descriptor it alone inherits
    // (the listening socket of "--tcp-socket"), or -1.
    explicit Logger_Sim_Process(const QStringList& arguments, int handed_down = -1)
        : Stand_In_Process(QStringLiteral("logger-sim"), QStringLiteral(LOGGER_SIM_PATH), arguments,
                           handed_down) {}
};
