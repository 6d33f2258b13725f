#include "control.h"

#include "say.h"

#include <QCoreApplication>
#include <QStringList>
#include <array>
#include <iostream>
#include <string>
#include <thread>

namespace {

bool Add_Fault(Sim& sim, const QString& argument) {
    return sim.faults.add(argument);
}

bool Clear_Faults(Sim& sim, const QString&) {
    sim.faults.clear();
    return true;
}

bool Set_Slow(Sim& sim, const QString& argument) {
    bool ok = false;
    const int ms = argument.toInt(&ok);
    if (!ok || ms < 0)
        return false;
    sim.slow_ms = ms;
    return true;
}

struct Control_Command {
    const char* name;
    const char* argument; // null: takes none
    bool (*apply)(Sim& sim, const QString& argument);
};

const std::array<Control_Command, 3> Control_Commands = {{
    {"fault", "kind[:count]", Add_Fault},
    {"clear", nullptr, Clear_Faults},
    {"slow-ms", "ms", Set_Slow},
}};

} // namespace

QString Control(Sim& sim, const QString& line) {
    const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.isEmpty())
        return QStringLiteral("error: empty line");
    for (const Control_Command& command : Control_Commands) {
        if (words.front() != QLatin1String(command.name))
            continue;
        if (words.size() == (command.argument ? 2 : 1) && command.apply(sim, words.value(1)))
            return QStringLiteral("ok");
        QString usage = QStringLiteral("error: usage: ") + QLatin1String(command.name);
        if (command.argument)
            usage += QLatin1Char(' ') + QLatin1String(command.argument);
        return usage;
    }
    return QStringLiteral("error: unknown command");
}

void Start_Control_Input(Sim& sim) {
    // A thread of its own: reading standard input blocks, and Qt offers no portable notifier
    // for it. The thread ends before the application: it quits the application last.
    std::thread([&sim] {
        std::string line;
        while (std::getline(std::cin, line)) {
            const QString text = QString::fromLocal8Bit(line).trimmed();
            QMetaObject::invokeMethod(
                qApp, [&sim, text] { Say(Control(sim, text)); }, Qt::QueuedConnection);
        }
        QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    }).detach();
}
