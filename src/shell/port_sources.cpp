#include "shell/port_sources.h"

#include "platform/comport/com_port_names.h"

#include <QFileInfo>
#include <QSerialPortInfo>

namespace {
constexpr int Highest_Mapped_Port = 256;
} // namespace

QList<Port_Device> Get_Port_FriendlyNames() {
    QList<Port_Device> devices;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        // Device paths elsewhere, "COMn" on Windows.
        int number = Com_Port_Number(info.systemLocation());
        if (number == 0)
            number = Com_Port_Number(info.portName());
        devices.append(
            {info.description(), number > 0 ? QStringLiteral("COM%1").arg(number) : QString()});
    }
    return devices;
}

QList<Port_Map_Entry> Enum_SerialComm() {
    QList<Port_Map_Entry> map;
    for (int n = 1; n <= Highest_Mapped_Port; ++n) {
        // The mapping itself, not the fixed numbering that Com_Port_Device falls back on: the
        // fixed device nodes exist whether or not a port is behind them.
        const QString device =
            qEnvironmentVariable(QStringLiteral("KORVEL_COM%1").arg(n).toLatin1().constData());
        if (!device.isEmpty() && QFileInfo::exists(device))
            map.append({QStringLiteral("COM%1").arg(n), device});
    }
    return map;
}
