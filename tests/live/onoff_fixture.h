#pragma once

// The started program in power-switch mode with the power-socket stand-in, and the on/off test's
// waits shortened.

#include "live/dxonoff.h"
#include "live_fixture.h"
#include "powersocket-sim/sim_process.h"
#include "support/env_var.h"

// Shortened waits, long enough for a script step to come between two switchings.
class Short_Waits {
public:
    explicit Short_Waits(qint32 start_wait = 50) {
        ONOFF_Waits = {.Start_Wait_MSec = start_wait,
                       .Pause_MSec = 300,
                       .Poll_Spacing_MSec = 1000,
                       .Switch_Wait_MSec = 300};
    }
    ~Short_Waits() { ONOFF_Waits = saved; }
    Short_Waits(const Short_Waits&) = delete;
    Short_Waits& operator=(const Short_Waits&) = delete;

private:
    ONOFF_Timing saved = ONOFF_Waits;
};

// The program in power-switch mode with the socket stand-in at 127.0.0.1; the workplace station
// uses S01 (two decimals from its sensor) and S03, which the simulator fills.
class On_Off_Program {
public:
    explicit On_Off_Program(const QStringList& socket_options = {})
        : socket(socket_options), port("KORVEL_POWERSOCKET_PORT", QString::number(socket.port())),
          program({"--instant", "1 -4.0"}, 0, QStringLiteral("NOSS ALL3075")) {
        if (!socket.ok() || !program.ok() || !Stores_Sensor("ZERO", "V", 2))
            return;
        Put_Text(ArbeitsplatzRecord.PowerSocket_IP, QStringLiteral("127.0.0.1"));
        StationRecord station = Live_Station(program.sim.port());
        Use_Channel(station, 0, QStringLiteral("Null"));
        Put_Text(station.Kanal_Sensor[0], QStringLiteral("ZERO"));
        Use_Channel(station, 2, QStringLiteral("Drei"));
        Current_Station = station;
        ready = true;
    }

    bool ok() const { return ready; }

    // What the socket was asked, request by request: "on" or "off".
    QStringList Switchings() {
        socket.control(QStringLiteral("reply normal")); // a round trip: every request is in
        QStringList switchings;
        for (const QString& request : socket.received())
            switchings.append(request.contains(QStringLiteral("s=1")) ? QStringLiteral("on")
                                                                      : QStringLiteral("off"));
        return switchings;
    }

    Power_Socket_Sim_Process socket;
    Env_Var port;
    Program_With_Logger program;

private:
    bool ready = false;
};
