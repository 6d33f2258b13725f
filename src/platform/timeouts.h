#pragma once

#include "platform/service.h"

#include <QtGlobal>
#include <functional>

// The platform's millisecond tick count: unsigned 32 bits, wrapping to 0 after 4294967295,
// widened without sign extension.
qint64 Tick_Count();

// Tests replace the tick source to reach the wrap without waiting; while it is empty the real
// clock counts.
using Tick_Source_Fn = std::function<quint32()>;
Service<Tick_Source_Fn>& Tick_Source();

// Milliseconds from start to now, across one wrap of the tick count.
qint64 Ticks_Elapsed(qint64 start, qint64 now);

struct TimeOutRec {
    qint64 Seconds = 0;
    qint64 StartTick = 0;
    qint64 EndTick = 0;
};

void TimeOut_Start(TimeOutRec& record);
qint32 TimeOut_Expired(TimeOutRec& record);

// Return once more than the given time has passed, dispatching pending messages meanwhile (at
// least once). They never look at Abort_Flag.
void Wait_Sec(qint32 seconds);
void Wait_MSec(qint32 milliseconds);
