#pragma once

#include "sim.h"

#include <QByteArray>
#include <QIODevice>
#include <QObject>
#include <functional>

// One line from the PC (a TCP connection or the serial device): gathers the received bytes into
// frames and answers those for the station, with the next pending fault applied.
class Session : public QObject {
public:
    // drop cuts this line; empty where the line cannot be cut.
    Session(QIODevice& line, Sim& sim, std::function<void()> drop);

private:
    void receive();
    // False when the line was dropped.
    bool answer(quint16 pc, qint32 ack, const QByteArray& request);

    QIODevice& line;
    Sim& sim;
    std::function<void()> drop;
    QByteArray buffer;
};
