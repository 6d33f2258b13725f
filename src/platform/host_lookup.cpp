#include "platform/host_lookup.h"

#include <QDeadlineTimer>
#include <QHostInfo>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace {

// How often give_up is asked: short enough for a window to stay smooth.
constexpr qint64 Give_Up_Step_MSec = 50;

// Shared with the lookup's thread, which may outlive the wait.
struct Pending_Lookup {
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    QList<QHostAddress> addresses;
};

QList<QHostAddress> System_Lookup(const QString& host) {
    const QHostInfo info = QHostInfo::fromName(host);
    return info.error() == QHostInfo::NoError ? info.addresses() : QList<QHostAddress>();
}

} // namespace

Service<Host_Lookup_Fn>& Host_Lookup_Service() {
    static Service<Host_Lookup_Fn> service;
    return service;
}

QList<QHostAddress> Lookup_Host(const QString& host, int wait_msec,
                                const Lookup_Give_Up_Fn& give_up) {
    Host_Lookup_Fn lookup = Host_Lookup_Service().get();
    if (!lookup)
        lookup = System_Lookup;
    const auto pending = std::make_shared<Pending_Lookup>();
    std::thread([pending, lookup, host] {
        QList<QHostAddress> addresses = lookup(host);
        const std::lock_guard lock(pending->mutex);
        pending->addresses = std::move(addresses);
        pending->done = true;
        pending->finished.notify_all();
    }).detach();
    const QDeadlineTimer deadline(std::max(wait_msec, 0));
    std::unique_lock lock(pending->mutex);
    for (;;) {
        const qint64 left = deadline.remainingTime();
        const qint64 step = give_up ? std::min(left, Give_Up_Step_MSec) : left;
        if (pending->finished.wait_for(lock, std::chrono::milliseconds(step),
                                       [&pending] { return pending->done; }))
            return pending->addresses;
        if (deadline.hasExpired() || !give_up)
            return {};
        // Not under the lock: give_up may run any handler, and the thread must be able to finish.
        lock.unlock();
        const bool stop = give_up();
        lock.lock();
        if (stop)
            return {};
    }
}
