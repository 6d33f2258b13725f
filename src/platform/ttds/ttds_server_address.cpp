/*
 * Puts the defaults into the two server globals, then lets the environment override them.
 */
#include "platform/ttds/ttds_server_address.h"

#include "platform/program_state.h"

#include <QtGlobal>

namespace {
const QString Fixed_Address = QStringLiteral("192.168.100.10");
constexpr qint32 Default_Port = 4645;
} // namespace

void Init_Server_Address() {
    Server_Address = Fixed_Address;
    Server_Port = Default_Port;
    const QString setting = qEnvironmentVariable("KORVEL_SERVER").trimmed();
    if (setting.isEmpty())
        return;
    const qsizetype colon = setting.lastIndexOf(QLatin1Char(':'));
    if (colon < 0) {
        Server_Address = setting;
        return;
    }
    Server_Address = setting.left(colon);
    bool number = false;
    const int port = setting.mid(colon + 1).toInt(&number);
    // A port that is no number from 1 to 65535 is ignored, yet the host is kept: "db:70000" gives
    // db with port 4645.
    if (number && port > 0 && port < 65536)
        Server_Port = port;
}
