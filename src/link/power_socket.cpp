/*
 * Switches a network power socket by an HTTP request and reads the new state from the page it
 * sends back. Both public calls run through Switch, which opens a connection, sends, collects the
 * answer and closes again, so nothing stays open between calls.
 */
#include "link/power_socket.h"

#include "platform/cp1252.h"
#include "platform/tcp_connections.h"

#include <QByteArray>

PowerSocket_Timing PowerSocket_Waits;

namespace {

constexpr quint16 Http_Port = 80;
constexpr qsizetype Socket_Read_Size = 4096;

// Unset, not a number, 0 or 70000 all give port 80.
quint16 PowerSocket_Port() {
    bool ok = false;
    const uint port = qEnvironmentVariable("KORVEL_POWERSOCKET_PORT").trimmed().toUInt(&ok);
    return ok && port > 0 && port <= 65535 ? static_cast<quint16>(port) : Http_Port;
}

qint32 Switch(const QString& host, const char* request_line, const char* mark) {
    Link_Error error;
    const qint32 connection =
        Tcp_Open(host, PowerSocket_Port(), PowerSocket_Waits.Timeout_MSec, error);
    if (connection == 0)
        return 0;

    // Four sends, as the device was always spoken to; a failed one shows as a missing answer.
    Tcp_Send(connection, QByteArray(request_line) + "\r\n", error);
    Tcp_Send(connection, "HOST: " + To_Cp1252(host) + "\r\n", error);
    Tcp_Send(connection, "User-Agent: PJ\r\n", error);
    Tcp_Send(connection, "\r\n", error);

    QByteArray answer;
    // The end tag is searched in all that was collected, so one split over two receives is found.
    // A failed receive ends the loop, but what came before it is still judged.
    while (!answer.contains("</HTML>") && answer.size() < PowerSocket_Answer_Limit) {
        if (!Tcp_Receive(connection, Socket_Read_Size, answer, error))
            break;
    }
    Tcp_Close(connection);
    return answer.contains(mark) ? 1 : 0;
}

} // namespace

qint32 PowerSocket_On(const QString& host) {
    return Switch(host, "GET /r?r=0&s=1 HTTP/1.1", ">ON<");
}

qint32 PowerSocket_Off(const QString& host) {
    return Switch(host, "GET /r?r=0&s=0 HTTP/1.1", ">OFF<");
}
