#pragma once

// The once-a-second pacing of the polling loops on the PC clock (Date_Now).

// Days between two polls: the loggers' loops have always used this constant, a little under
// one second, rather than 1/86400.
inline constexpr double Poll_Interval = 1.1574E-05;

// True when the next poll is due. A next poll time more than one interval ahead means the clock
// was set back: it becomes now, so that the wait cannot hold the window.
bool Poll_Due(double& next_poll);

// One waiting step: dispatch pending messages, then sleep 50 ms.
void Poll_Wait_Step();
