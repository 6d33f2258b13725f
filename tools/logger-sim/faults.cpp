/*
 * Keeps a first-in, first-out queue of faults, each with the number of requests it still applies
 * to. Names are looked up in one table, which has to gain a row whenever the enumeration gains a
 * fault.
 */
#include "faults.h"

#include <QStringList>
#include <array>
#include <utility>

namespace {

const std::array<std::pair<Fault, const char*>, 8> Fault_Table = {{
    {Fault::No_Reply, "no-reply"},
    {Fault::Wrong_Address, "wrong-address"},
    {Fault::Bad_Check, "bad-check"},
    {Fault::Slow, "slow"},
    {Fault::Partial, "partial"},
    {Fault::Drop, "drop"},
    {Fault::Refuse, "refuse"},
    {Fault::Bad_Sum, "bad-sum"},
}};

std::optional<Fault> Fault_From_Name(const QString& name) {
    for (const auto& [fault, text] : Fault_Table) {
        if (name == QLatin1String(text))
            return fault;
    }
    return std::nullopt;
}

} // namespace

bool Fault_Queue::add(const QString& text) {
    const QStringList parts = text.split(QLatin1Char(':'));
    if (parts.size() > 2)
        return false;
    const std::optional<Fault> fault = Fault_From_Name(parts.front());
    bool count_ok = true;
    // Without a colon the count is 1. "drop:" has an empty count, which fails to convert and is
    // refused.
    const int count = parts.size() == 2 ? parts.back().toInt(&count_ok) : 1;
    if (!fault || !count_ok || count < 1)
        return false;
    pending.push_back({*fault, count});
    return true;
}

std::optional<Fault> Fault_Queue::take() {
    if (pending.empty())
        return std::nullopt;
    // Copied before the pop destroys the entry. After "drop:2" two calls give Drop, and the second
    // removes it.
    const Fault fault = pending.front().fault;
    if (--pending.front().count == 0)
        pending.pop_front();
    return fault;
}
