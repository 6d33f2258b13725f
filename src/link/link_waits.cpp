/*
 * Sleeps in slices of at most 10 ms and measures the total by tick count, so slices that run long
 * do not add up.
 */
#include "link/link_waits.h"

#include "platform/timeouts.h"

#include <QThread>

void Link_Sleep_MSec(qint32 ms) {
    const qint64 start = Tick_Count();
    qint64 elapsed = 0;
    while (elapsed < ms) {
        QThread::msleep(static_cast<unsigned long>(qMin<qint64>(ms - elapsed, 10)));
        elapsed = Ticks_Elapsed(start, Tick_Count());
    }
}
