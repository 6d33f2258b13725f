#pragma once

// The workplace station of the maintenance dialogs, reached over loopback TCP, and what the
// dialogs leave behind.

#include "platform/cp1252.h"
#include "platform/program_state.h"
#include "records/modem_record.h"
#include "records/station_record.h"

#include <QTcpServer>
#include <QtTest>

inline constexpr qint32 Sim_Station = 7;

// A station as the workplace holds it, its link fields pointing at a TCP port of this machine.
// retries: tries of a command less one; time-out: seconds of one reply, less one.
inline StationRecord Loopback_Station(quint16 port, qint32 retries = 0, qint32 timeout = 1) {
    StationRecord station{};
    Init_Station(station);
    Put_Text(station.Stationsname, QStringLiteral("SIM"));
    station.Stationsnummer = Sim_Station;
    station.SNAP_Adresse = Sim_Station;
    station.PC_Port = 0;
    Put_Text(station.PC_Host, QStringLiteral("127.0.0.1"));
    station.PC_SNAP_Port = port;
    station.Timeout = timeout;
    station.Max_Fehler = retries;
    return station;
}

// Current_Station for one test; the one before comes back after.
class Workplace_Station {
public:
    explicit Workplace_Station(const StationRecord& station) : saved(Current_Station) {
        Current_Station = station;
        Init_Modem(Current_Modem);
    }
    ~Workplace_Station() { Current_Station = saved; }
    Workplace_Station(const Workplace_Station&) = delete;
    Workplace_Station& operator=(const Workplace_Station&) = delete;

private:
    StationRecord saved;
};

// A loopback port that nothing listens on: connecting is refused at once.
inline quint16 Closed_Port() {
    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost))
        qFatal("no free port");
    const quint16 port = server.serverPort();
    server.close();
    return port;
}

// Every job ends with the program-wide flags cleared.
inline bool Flags_Cleared() {
    return Link_Busy == 0 && Abort_Flag == 0 && Busy_Cursor_Flag == 0;
}
