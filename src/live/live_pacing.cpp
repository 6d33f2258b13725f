#include "live/live_pacing.h"

#include "platform/dates.h"
#include "platform/services.h"

#include <QThread>

namespace {

// What a date plus a spacing may be off by its rounding, far below the whole seconds that
// Date_Now reads: a spacing of exactly one second is neither a clock set back nor a second short.
constexpr double Date_Rounding = 1e-9;

} // namespace

bool Poll_Pace::Due() {
    const double now = Date_Now();
    if (next_ - now > spacing_ + Date_Rounding)
        next_ = now;
    return now >= next_ - Date_Rounding;
}

void Poll_Pace::Start() {
    next_ = Date_Now() + spacing_;
}

void Poll_Wait_Step() {
    Pump_Messages();
    QThread::msleep(50);
}
