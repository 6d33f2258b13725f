// Time-out records across the wrap of the tick count, and the message-dispatching waits.
#include "platform/services.h"
#include "platform/timeouts.h"

#include <QElapsedTimer>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include <utility>

// Works with two kinds of clock. The expiry table puts a variable in place of the tick source and
// checks chosen ticks to the millisecond; the wait slots run on real time with a real event loop,
// two of them with a pump of their own. Each replacement is a Scoped_Service, so it ends with its
// slot and the next one starts with the usual services.
class Tst_Timeouts : public QObject {
    Q_OBJECT
private slots:
    void expiry_data() {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<quint32>("start");
        QTest::addColumn<qint64>("end_tick");
        QTest::addColumn<quint32>("tick");
        QTest::addColumn<qint32>("expired");
        // Started 1000 ms before the wrap: runs its full 3000 ms across it.
        const quint32 before_wrap = 4294966296u;
        // The end is 4294966296 + 3000 - 4294967296 = 2000, smaller than the start. A plain
        // comparison of tick and end would call this record expired at once.
        QTest::newRow("wrap: at the start")
            << qint64(3) << before_wrap << qint64(2000) << before_wrap << 0;
        QTest::newRow("wrap: last tick before it")
            << qint64(3) << before_wrap << qint64(2000) << 4294967295u << 0;
        QTest::newRow("wrap: tick 0") << qint64(3) << before_wrap << qint64(2000) << 0u << 0;
        // The end tick itself still belongs to the time-out; 2001 is the first expired one.
        QTest::newRow("wrap: tick 2000") << qint64(3) << before_wrap << qint64(2000) << 2000u << 0;
        QTest::newRow("wrap: tick 2001") << qint64(3) << before_wrap << qint64(2000) << 2001u << 1;
        QTest::newRow("wrap: long after")
            << qint64(3) << before_wrap << qint64(2000) << 1000000u << 1;
        // 4294966296 + 1000 is exactly 2^32, so the end is tick 0, one after the tick asked here.
        QTest::newRow("end exactly at the wrap")
            << qint64(1) << 4294966296u << qint64(0) << 4294967295u << 0;
        QTest::newRow("at 1000: tick 4000") << qint64(3) << 1000u << qint64(4000) << 4000u << 0;
        QTest::newRow("at 1000: tick 4001") << qint64(3) << 1000u << qint64(4000) << 4001u << 1;
        QTest::newRow("zero: tick unchanged") << qint64(0) << 500u << qint64(500) << 500u << 0;
        QTest::newRow("zero: tick moved on") << qint64(0) << 500u << qint64(500) << 501u << 1;
        // Tick 0 comes one after 4294967295, though it is the smaller number.
        QTest::newRow("zero across the wrap")
            << qint64(0) << 4294967295u << qint64(4294967295) << 0u << 1;
        // 500 - 1000 = -500. The end stays negative instead of wrapping to a huge tick, which
        // would keep the record from expiring.
        QTest::newRow("negative: at once") << qint64(-1) << 500u << qint64(-500) << 500u << 1;
    }
    void expiry() {
        QFETCH(qint64, seconds);
        QFETCH(quint32, start);
        QFETCH(qint64, end_tick);
        QFETCH(quint32, tick);
        QFETCH(qint32, expired);
        quint32 now = start;
        // Reads now by reference, so assigning to it moves the clock. It must be in place before
        // TimeOut_Start takes the start tick.
        const Scoped_Service clock(Tick_Source(), [&now] { return now; });
        TimeOutRec record;
        record.Seconds = seconds;
        TimeOut_Start(record);
        QCOMPARE(record.Seconds, seconds);
        QCOMPARE(record.StartTick, qint64(start));
        QCOMPARE(record.EndTick, end_tick);
        now = tick;
        QCOMPARE(TimeOut_Expired(record), expired);
    }

    void wait_runs_its_length_and_dispatches_throughout() {
        bool posted_fired = false;
        bool later_fired = false;
        QTimer::singleShot(0, this, [&] { posted_fired = true; });
        // Due in the middle of the wait: it fires only if events are dispatched along the way and
        // not just at the start.
        QTimer::singleShot(40, this, [&] { later_fired = true; });
        QElapsedTimer clock;
        clock.start();
        const qint64 start = Tick_Count();
        Wait_MSec(100);
        QVERIFY(clock.nsecsElapsed() > 100'000'000);
        // A time-out expires only past its end tick, so 100 ms take at least 101 ticks.
        // Ticks_Elapsed instead of a subtraction, as the count may wrap in between.
        QVERIFY(Ticks_Elapsed(start, Tick_Count()) >= 101);
        QVERIFY(posted_fired);
        QVERIFY(later_fired);
    }

    // The thread stalls past the end of the wait in its first pass, as on a loaded machine: a
    // timer that fell due meanwhile still fires before the wait returns.
    void timer_due_during_a_stall_fires() {
        bool stalled = false;
        const Scoped_Service pump(Pump_Service(), [&stalled] {
            QCoreApplication::processEvents();
            // exchange returns the old value, so only the first pass sleeps. Events were
            // dispatched before the sleep, when the 40 ms timer was not yet due. After 150 ms both
            // the timer and the 100 ms wait are over, so the wait must dispatch once more before
            // it returns.
            if (!std::exchange(stalled, true))
                QThread::msleep(150);
        });
        bool later_fired = false;
        QTimer::singleShot(40, this, [&] { later_fired = true; });
        Wait_MSec(100);
        QVERIFY(later_fired);
    }

    void negative_wait_returns_after_one_dispatch() {
        int passes = 0;
        const Scoped_Service pump(Pump_Service(), [&passes] {
            ++passes;
            // The replaced pump has to dispatch by itself, or the timer would not fire.
            QCoreApplication::processEvents();
        });
        bool fired = false;
        QTimer::singleShot(0, this, [&fired] { fired = true; });
        Wait_Sec(-1);
        // The time is over from the start, yet one pass runs: even such a wait lets pending events
        // through.
        QCOMPARE(passes, 1);
        QVERIFY(fired);
    }

    void zero_wait_returns_once_the_tick_moved_on() {
        const qint64 start = Tick_Count();
        // The end tick equals the start tick, so the wait lasts until the count moves on.
        Wait_Sec(0);
        QVERIFY(Ticks_Elapsed(start, Tick_Count()) >= 1);
    }
};

QTEST_GUILESS_MAIN(Tst_Timeouts)
#include "tst_timeouts.moc"
