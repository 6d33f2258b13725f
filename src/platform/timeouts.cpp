#include "platform/timeouts.h"

#include "platform/services.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>

namespace {
constexpr qint64 Tick_Range = 4294967296LL;

quint32 Real_Ticks() {
    static QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return static_cast<quint32>(clock.elapsed());
}

// Dispatches messages until more than length ms have passed since start, then once more. After
// the first pass the thread sleeps in its event loop until an event comes or the time is up,
// instead of spinning a core.
void Wait_Ticks(qint64 length) {
    const qint64 start = Tick_Count();
    Pump_Messages();
    qint64 elapsed = Ticks_Elapsed(start, Tick_Count());
    while (elapsed <= length) {
        auto* dispatcher = QThread::currentThread()->eventDispatcher();
        if (!dispatcher) {
            QThread::msleep(1);
        } else {
            QTimer wake;
            wake.setSingleShot(true);
            wake.setTimerType(Qt::PreciseTimer);
            wake.start(static_cast<int>(qMin<qint64>(length - elapsed + 1, 1000)));
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            Pump_Messages();
        }
        elapsed = Ticks_Elapsed(start, Tick_Count());
    }
    // A pass that stalled past the end left the timers that fell due meanwhile unfired.
    if (length >= 0)
        Pump_Messages();
}
} // namespace

Service<Tick_Source_Fn>& Tick_Source() {
    static Service<Tick_Source_Fn> service;
    return service;
}

qint64 Tick_Count() {
    const Tick_Source_Fn source = Tick_Source().get();
    return static_cast<qint64>(source ? source() : Real_Ticks());
}

qint64 Ticks_Elapsed(qint64 start, qint64 now) {
    return now >= start ? now - start : now + Tick_Range - start;
}

void TimeOut_Start(TimeOutRec& record) {
    record.StartTick = Tick_Count();
    record.EndTick = record.StartTick + record.Seconds * 1000;
    if (record.EndTick > Tick_Range - 1)
        record.EndTick -= Tick_Range;
}

qint32 TimeOut_Expired(TimeOutRec& record) {
    return Ticks_Elapsed(record.StartTick, Tick_Count()) > record.Seconds * 1000 ? 1 : 0;
}

void Wait_Sec(qint32 seconds) {
    Wait_Ticks(static_cast<qint64>(seconds) * 1000);
}

void Wait_MSec(qint32 milliseconds) {
    Wait_Ticks(milliseconds);
}
