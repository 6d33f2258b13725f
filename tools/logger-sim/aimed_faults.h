#pragma once

#include "faults.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

struct Sim;

// Faults that wait for one command code and, for the channel commands, one channel index, so a
// test can fail a transfer in the middle: "9:16 refuse" refuses the block of channel 17.
class Aimed_Faults {
public:
    // "CODE[:CHANNEL] KIND[:COUNT]"; false, queueing nothing, for anything else.
    bool add(const QString& text);
    void clear() { aims.clear(); }
    // The fault for this request, if one waits for it.
    std::optional<Fault> take(const QByteArray& request);

private:
    struct Aim {
        quint8 code;
        std::optional<quint8> channel;
        Fault_Queue faults;
    };
    std::vector<Aim> aims;
};

// The fault for the request now being answered: an aimed one first, else the next queued one.
std::optional<Fault> Next_Fault(Sim& sim, const QByteArray& request);
