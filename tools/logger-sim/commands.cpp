#include "commands.h"

#include "platform/dates.h"

#include <QtEndian>
#include <array>

namespace {

using Reply = std::optional<QByteArray>;
// The arguments may end in the blanks that pad a frame's data field to its size class.
using Handler = Reply (*)(Station& station, const QByteArray& arguments);

constexpr int Identity_Size = 128;

// SNAP time: seconds since 1970-01-01 in local time, as the logger counts them.
qint64 Pc_Seconds() {
    return static_cast<quint32>(Date_To_Unix(Date_Now()));
}

Reply Set_Identity(Station& station, const QByteArray& arguments) {
    if (arguments.size() < Identity_Size)
        return std::nullopt;
    station.identity = arguments.left(Identity_Size);
    return QByteArray();
}

Reply Get_Identity(Station& station, const QByteArray&) {
    return station.identity;
}

Reply Set_Clock(Station& station, const QByteArray& arguments) {
    if (arguments.size() < 4)
        return std::nullopt;
    station.clock_offset = qFromLittleEndian<quint32>(arguments.constData()) - Pc_Seconds();
    return QByteArray();
}

Reply Get_Clock(Station& station, const QByteArray&) {
    QByteArray time(4, '\0');
    qToLittleEndian(static_cast<quint32>(Pc_Seconds() + station.clock_offset), time.data());
    return time;
}

struct Command {
    quint8 code;
    Handler handle;
};

const std::array<Command, 4> Commands = {{
    {0x01, Set_Identity},
    {0x02, Get_Identity},
    {0x0D, Set_Clock},
    {0x0E, Get_Clock},
}};

} // namespace

std::optional<QByteArray> Run_Command(Station& station, const QByteArray& request) {
    if (request.isEmpty())
        return std::nullopt;
    const auto code = static_cast<quint8>(request.front());
    for (const Command& command : Commands) {
        if (command.code == code)
            return command.handle(station, request.mid(1));
    }
    return std::nullopt;
}
