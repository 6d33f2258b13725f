/*
 * Runs the UDP exchange with the station: open, send the request, receive while UDP_Data_Ready is
 * set, close. The caller owns the socket and passes it to each call; the flag is global, set by
 * the readyRead handler and recomputed after each read.
 */
#include "live/udp_station.h"

#include "live/udp_datagram.h"
#include "platform/debug_output.h"
#include "platform/host_lookup.h"
#include "platform/services.h"

#include <QNetworkDatagram>
#include <cstring>

qint32 UDP_Data_Ready = 0;
qint32 UDP_Lookup_Wait_MSec = 10000;

namespace {

// Nothing longer travels in one IPv4 datagram.
constexpr qint64 Datagram_Limit = 65536;

bool Valid_Port(qint32 port) {
    return port > 0 && port <= 0xFFFF;
}

// A literal IPv4 address returns at once without a lookup; a null address means nothing was found.
QHostAddress First_IPv4(const QString& host) {
    if (const QHostAddress literal(host); literal.protocol() == QAbstractSocket::IPv4Protocol)
        return literal;
    // The window stays alive while the name server is slow, and its Close ends the wait.
    for (const QHostAddress& candidate : Lookup_Host(host, UDP_Lookup_Wait_MSec, Stop_Requested))
        if (candidate.protocol() == QAbstractSocket::IPv4Protocol)
            return candidate;
    return {};
}

} // namespace

qint32 UDP_Open_Station(UDP_Socket& socket, qint32 port, const QString& host, QHostAddress& address,
                        QObject* context) {
    // A null address does not stop the open: the socket can still receive, but UDP_Send_Request
    // will refuse it.
    address = host.isEmpty() ? QHostAddress() : First_IPv4(host);
    // The assignment destroys a socket left from an earlier open before bind is tried.
    socket = std::make_unique<QUdpSocket>();
    if (!Valid_Port(port) || !socket->bind(QHostAddress::AnyIPv4, static_cast<quint16>(port),
                                           QAbstractSocket::ShareAddress)) {
        socket.reset();
        Debug_Output(QStringLiteral("ERROR  Host Connection DX_CONNECT"));
        return 0;
    }
    QObject::connect(socket.get(), &QUdpSocket::readyRead, context, [] { UDP_Data_Ready = 1; });
    return 1;
}

qint32 UDP_Send_Request(const UDP_Socket& socket, const QHostAddress& address, qint32 port) {
    const qint64 size = static_cast<qint64>(std::strlen(UDP_Request_Text));
    // The order matters: the socket is tested before it is used, and a partial write counts as
    // failure.
    const bool sent =
        socket && !address.isNull() && Valid_Port(port) &&
        socket->writeDatagram(UDP_Request_Text, size, address, static_cast<quint16>(port)) == size;
    if (!sent) {
        Debug_Output(QStringLiteral("ERROR  Host Connection DX_SET"));
        return 0;
    }
    return 1;
}

qint32 UDP_Receive_Values(const UDP_Socket& socket, MomentanwertRecord& record) {
    if (!socket || !socket->hasPendingDatagrams())
        return 0;
    const QNetworkDatagram datagram = socket->receiveDatagram(Datagram_Limit);
    // Qt signals readyRead once for what is queued; the rest is fetched on later passes.
    UDP_Data_Ready = socket->hasPendingDatagrams() ? 1 : 0;
    // Tested only after the flag is updated, so a failed read still leaves it matching the queue.
    if (!datagram.isValid())
        return 0;
    return Datagram_To_Record(datagram.data(), record) ? 1 : 0;
}

// Also accepts a socket that is already null, as after a failed open.
void UDP_Close_Station(UDP_Socket& socket) {
    if (socket)
        socket->close();
    socket.reset();
}
