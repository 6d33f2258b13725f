#pragma once

// The whole program started offscreen in a folder of its own, its workplace station the logger
// simulator over loopback TCP, and what the simulator was asked and shows afterwards.

#include "app/install_program.h"
#include "link/link_record.h"
#include "logger-sim/sim_line.h"
#include "logger-sim/sim_process.h"
#include "maintenance/maintenance_fixture.h"
#include "platform/dates.h"
#include "platform/tcp_connections.h"
#include "records/tdf_access.h"
#include "records/tdf_files.h"
#include "shell/settings_files.h"
#include "shell/tst_start_fixture.h"
#include "support/dialog_driver.h"

#include <QAction>

// The program installed as main installs it, before the test's own hooks replace its boxes.
struct Installed_Program {
    Installed_Program() { Install_Program(); }
};

class Program_With_Logger : Installed_Program {
public:
    // sim_options: further options of the simulator; retries and command_line as the station
    // and the start take them.
    explicit Program_With_Logger(const QStringList& sim_options = {}, qint32 retries = 0,
                                 const QString& command_line = QStringLiteral("NOSS"))
        : sim(QStringList{"--tcp", "0", "--address", QString::number(Sim_Station)} + sim_options) {
        window = start.Start(command_line);
        if (!sim.ok() || !Form_Exists(window))
            return;
        // The workplace chooses the station, as the workplace dialog stores it.
        StationRecord station = Loopback_Station(sim.port(), retries);
        qint32 status = -1;
        TDF_Station(TDF_Insert, station, To_Cp1252(QStringLiteral("SIM")).leftJustified(32, ' '),
                    status);
        Put_Text(ArbeitsplatzRecord.Station_Name, QStringLiteral("SIM"));
        GetSetArbeitsplatz(1);
        ready = status == 0 && Current_Station.PC_SNAP_Port == sim.port();
    }

    bool ok() const { return ready; }

    // Chooses the menu item and runs action on the window it opens.
    Dialog_Run Choose(int item, const std::function<void(Form*)>& action) {
        QAction* menu_item = Main_Menu_Item(item);
        if (!menu_item || !menu_item->isEnabled())
            return {QStringLiteral("menu item %1 is missing or greyed").arg(item)};
        return Drive_Dialog([menu_item] { menu_item->trigger(); }, action);
    }

    // A control line the simulator must take.
    bool Control(const QString& line) { return sim.control(line) == QLatin1String("ok"); }

    // The command code of every request the simulator received since the last call.
    QList<int> Codes() {
        sim.control(QStringLiteral("status 0")); // a round trip: every earlier line is in
        const QStringList lines = sim.received();
        QList<int> codes;
        for (qsizetype i = seen; i < lines.size(); ++i) {
            const QByteArray data =
                QByteArray::fromHex(lines[i].section(QStringLiteral(" data "), 1).toLatin1());
            codes.append(data.isEmpty() ? -1 : static_cast<quint8>(data.front()));
        }
        seen = lines.size();
        return codes;
    }

    // The simulator's clock as an OLE date, asked on a line of the test's own. Take Codes()
    // before: this request is dropped from them.
    double Logger_Clock() {
        const std::unique_ptr<Sim_Line> line = Sim_Line::Tcp(sim.port());
        const std::optional<Sim_Reply> reply =
            line ? line->ask(Sim_Station, 0, QByteArray(1, '\x0e')) : std::nullopt;
        Codes();
        if (!reply || reply->data.size() < 4)
            return 0;
        return Unix_To_Date(qFromLittleEndian<quint32>(reply->data.constData()));
    }

    Start_Home start;
    Logger_Sim_Process sim;
    DXSTART* window = nullptr;

private:
    bool ready = false;
    qsizetype seen = 0;
};

// The link layer numbers its TCP connections without reusing a number: the last one now, to tell
// later whether any connection opened after it is still open.
inline qint32 Last_Connection(quint16 port) {
    Link_Error error;
    const qint32 number = Tcp_Open(QStringLiteral("127.0.0.1"), port, 5000, error);
    Tcp_Close(number);
    return number;
}

inline bool Connections_Closed_Since(qint32 last) {
    // A job opens a handful at most (one reconnect per failed try).
    constexpr int Enough = 32;
    for (qint32 number = last + 1; number <= last + Enough; ++number) {
        Link_Error error;
        if (Tcp_Discard_Input(number, error))
            return false;
    }
    return true;
}
