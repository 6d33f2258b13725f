#pragma once

#include <QString>
#include <deque>
#include <optional>

// Ways the simulator misbehaves on a request, for the link's error paths.
enum class Fault { No_Reply, Wrong_Address, Bad_Check, Slow, Partial, Drop, Refuse, Bad_Sum };

// Faults waiting for the next requests addressed to the station, first given first used.
class Fault_Queue {
public:
    // "KIND" (one request) or "KIND:COUNT"; false, queueing nothing, for an unknown kind or a
    // count below 1.
    bool add(const QString& text);
    void clear() { pending.clear(); }
    // The fault for the request now being answered, if any.
    std::optional<Fault> take();

private:
    struct Pending {
        Fault fault;
        int count;
    };
    std::deque<Pending> pending;
};
