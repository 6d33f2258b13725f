#pragma once

// The logger simulator over loopback TCP with an open link to it, for the station command tests.

#include "link/link_open.h"
#include "link_fixtures.h"
#include "logger-sim/sim_process.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

inline constexpr quint16 Sim_Address = 7;

// The step of the Stepping_Clock for runs into time-outs against the simulator: the receive's
// 30 s on a TCP link take 30 polls of at least 20 ms each, so an answer has 0.6 s however loaded
// the machine, and the 10 s pause of a reconnect passes in 10 sleeps of 10 ms.
inline constexpr int Sim_Clock_Step = 1000;

class Station_Sim {
public:
    // extra: further simulator options, "--filled-channels", "5" say.
    explicit Station_Sim(const QStringList& extra = {})
        : sim(QStringList{"--tcp", "0", "--address", QString::number(Sim_Address)} + extra) {
        if (!sim.ok()) {
            problem = sim.error();
            return;
        }
        link = Tcp_Link(sim.port(), 3);
        link.Address = Sim_Address;
        link.Retries = 5;
        if (OpenComPort(link) != link.ComPort)
            problem = QStringLiteral("the link to the simulator did not open");
    }
    ~Station_Sim() {
        if (problem.isEmpty())
            CloseComPort(link);
    }
    Station_Sim(const Station_Sim&) = delete;
    Station_Sim& operator=(const Station_Sim&) = delete;

    bool ok() const { return problem.isEmpty(); }
    QString error() const { return problem; }

    // A control line that must be taken.
    bool control(const QString& line) { return sim.control(line) == QLatin1String("ok"); }

    // The data of every request received so far, waiting for at least count of them.
    QList<QByteArray> requests(int count = 0) {
        QList<QByteArray> data;
        for (const QString& line : sim.received(count))
            data.append(QByteArray::fromHex(line.section(QStringLiteral(" data "), 1).toLatin1()));
        return data;
    }
    // The command codes of those requests.
    QList<int> codes(int count = 0) {
        QList<int> result;
        for (const QByteArray& data : requests(count))
            result.append(data.isEmpty() ? -1 : static_cast<quint8>(data.front()));
        return result;
    }

    Logger_Sim_Process sim;
    KVKommunikationsStruktur link{};

private:
    QString problem;
};

// Hex of bytes for the simulator's code-reply control.
inline QString Hex(const QByteArray& bytes) {
    return QString::fromLatin1(bytes.toHex());
}
