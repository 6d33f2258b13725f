#pragma once

// The started program in master mode with its service port on the logger simulator's line, a
// pseudo-terminal: what the identity dialog talks to.

#include "e2e_fixture.h"
#include "link/link_fixtures.h"
#include "support/pty_pair.h"

#include <cstring>
#include <optional>

inline constexpr int Identitaet = 6030;
inline constexpr int Pty_Port = 203;
inline constexpr qint32 Logger_Number = 7;

inline void Set_Ports(const QList<std::pair<qint32, QString>>& ports) {
    std::memset(Port_List, 0, sizeof Port_List);
    for (qsizetype i = 0; i < ports.size(); ++i) {
        Port_List[i].Number = ports[i].first;
        Put_Text(Port_List[i].Name, ports[i].second);
    }
    Port_List_Last = static_cast<qint32>(ports.size() - 1);
}

// A request as the simulator logged it: where it went and its data.
struct Request {
    QString to;
    QByteArray data;
};

// The program in master mode, its service port the simulator's line.
class Identity_Road : Installed_Program {
public:
    explicit Identity_Road() {
        if (!pty.ok()) {
            problem = pty.error();
            return;
        }
        device.emplace("KORVEL_COM203", pty.a());
        sim.emplace(QStringList{"--serial", pty.b(), "--address", QString::number(Logger_Number)});
        if (!sim->ok()) {
            problem = sim->error();
            return;
        }
        window = start.Start(QStringLiteral("NOSS"));
        if (!Form_Exists(window)) {
            problem = QStringLiteral("the program did not start");
            return;
        }
        Master_Mode = 1;
        Show_MasterMode_Menu();
        Set_Ports({{0, "TCP/IP Communication"}, {Pty_Port, "COM203  KORVEL Service"}});
    }
    ~Identity_Road() { Master_Mode = 0; }

    bool ok() const { return problem.isEmpty(); }
    QString error() const { return problem; }

    bool Control(const QString& line) { return sim->control(line) == QLatin1String("ok"); }

    Dialog_Run Choose(int item, const std::function<void(Form*)>& action) {
        QAction* menu_item = Main_Menu_Item(item);
        if (!menu_item || !menu_item->isEnabled())
            return {QStringLiteral("menu item %1 is missing or greyed").arg(item)};
        return Drive_Dialog([menu_item] { menu_item->trigger(); }, action);
    }

    // Every request the simulator received since the last call.
    QList<Request> Requests() {
        sim->control(QStringLiteral("status 0")); // a round trip: every earlier line is in
        const QStringList lines = sim->received();
        QList<Request> requests;
        for (qsizetype i = seen; i < lines.size(); ++i)
            requests.append(
                {lines[i].section(' ', 3, 3),
                 QByteArray::fromHex(lines[i].section(QStringLiteral(" data "), 1).toLatin1())});
        seen = lines.size();
        return requests;
    }
    QList<int> Codes() {
        QList<int> codes;
        for (const Request& request : Requests())
            codes.append(request.data.isEmpty() ? -1 : static_cast<quint8>(request.data.front()));
        return codes;
    }

    Start_Home start;
    Pty_Pair pty;
    std::optional<Env_Var> device;
    std::optional<Logger_Sim_Process> sim;
    DXSTART* window = nullptr;

private:
    QString problem;
    qsizetype seen = 0;
};
