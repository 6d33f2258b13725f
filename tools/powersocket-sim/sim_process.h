#pragma once

#include "stand-in/stand_in_process.h"

// The power-socket stand-in as a child process, always on a free loopback port. Its received
// lines are the requests, CR and LF written as \r and \n.
class Power_Socket_Sim_Process : public Stand_In_Process {
public:
    // For example {"--reply", "pieces"}.
    explicit Power_Socket_Sim_Process(const QStringList& arguments = {})
        : Stand_In_Process(QStringLiteral("powersocket-sim"), QStringLiteral(POWERSOCKET_SIM_PATH),
                           QStringList{QStringLiteral("--port"), QStringLiteral("0")} + arguments) {
    }
};
