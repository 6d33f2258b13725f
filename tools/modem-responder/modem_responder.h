#pragma once

#include "support/fake_com_port.h"

#include <QByteArray>
#include <QList>
#include <functional>

// A Hayes-type modem behind a Fake_Com_Port: answers each AT command line written to the port
// from a table, and raises the carrier (DCD) on an answer starting with "CONNECT". While the
// carrier is on, written bytes are data for the far end, not commands.
class Modem_Responder {
public:
    // OK to everything, "+CSQ: 18,99", "+CREG: 0,1" and "CONNECT 9600" on a dial.
    Modem_Responder();

    // The answers to commands starting with prefix (the longest matching prefix wins), one per
    // command in turn, the last repeating; an empty answer is silence.
    void answer(const QByteArray& prefix, const QList<QByteArray>& answers);

    // Serves the port from now on; the responder must outlive its use.
    void attach(Fake_Com_Port& port);

    // Every command line received, without its CR, in order.
    QList<QByteArray> commands;
    // Bytes written while the carrier is on, for the test to answer as the far end.
    std::function<void(Fake_Com_Port& port, const QByteArray& bytes)> on_data;

private:
    struct Rule {
        QByteArray prefix;
        QList<QByteArray> answers;
        qsizetype used = 0;
    };

    void written(Fake_Com_Port& port, const QByteArray& bytes);
    void respond(Fake_Com_Port& port, const QByteArray& command);

    QList<Rule> rules;
    QByteArray line;
};
