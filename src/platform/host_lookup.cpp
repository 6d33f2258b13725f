#include "platform/ttds/ttds_host_lookup.h"

#include <QHostInfo>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace {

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

Service<Ttds_Lookup_Fn>& Ttds_Lookup_Service() {
    static Service<Ttds_Lookup_Fn> service;
    return service;
}

QList<QHostAddress> Ttds_Lookup_Host(const QString& host, int wait_msec) {
    Ttds_Lookup_Fn lookup = Ttds_Lookup_Service().get();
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
    std::unique_lock lock(pending->mutex);
    if (!pending->finished.wait_for(lock, std::chrono::milliseconds(wait_msec),
                                    [&pending] { return pending->done; }))
        return {};
    return pending->addresses;
}
