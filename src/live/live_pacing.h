#pragma once

// The pacing of the polling loops on the PC clock (Date_Now).

// Days between two polls of the live windows: the loggers' loops have always used this constant,
// a little under one second, rather than 1/86400.
inline constexpr double Poll_Interval = 1.1574E-05;

// One loop's polls, spacing days apart from one poll's start to the next.
class Poll_Pace {
public:
    explicit Poll_Pace(double spacing) : spacing_(spacing) {}

    // True when the next poll is due, the first at once. A next poll more than one spacing ahead
    // means the clock was set back: it is due at once, so that the wait cannot hold the window.
    bool Due();
    // A poll starts now.
    void Start();

private:
    double spacing_;
    double next_ = 0;
};

// One waiting step: dispatch pending messages, then sleep 50 ms.
void Poll_Wait_Step();
