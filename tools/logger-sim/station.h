#pragma once

#include <QByteArray>
#include <QtGlobal>

// The simulated logger: its address and what it keeps between commands.
struct Station {
    quint16 address = 1;
    qint64 clock_offset = 0; // seconds the logger's clock runs ahead of the PC's local time
    QByteArray identity = QByteArray(128, '\0');

    // Its own address, or 0: the PC asks a logger of unknown address for its number there.
    bool takes(quint16 destination) const { return destination == address || destination == 0; }
};
