#include "live/live_pacing.h"

#include "platform/dates.h"
#include "platform/services.h"

#include <QThread>

bool Poll_Due(double& next_poll) {
    const double now = Date_Now();
    if (next_poll - now > Poll_Interval)
        next_poll = now;
    return now >= next_poll;
}

void Poll_Wait_Step() {
    Pump_Messages();
    QThread::msleep(50);
}
