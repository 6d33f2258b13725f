#include "transports.h"

#include "session.h"

#include <QTcpSocket>

namespace {

void Take_Connections(QTcpServer& server, Sim& sim) {
    QObject::connect(&server, &QTcpServer::newConnection, &server, [&server, &sim] {
        while (QTcpSocket* socket = server.nextPendingConnection()) {
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            new Session(*socket, sim, [socket] { socket->abort(); });
        }
    });
}

} // namespace

bool Serve_Tcp(QTcpServer& server, quint16 port, Sim& sim) {
    if (!server.listen(QHostAddress::LocalHost, port))
        return false;
    Take_Connections(server, sim);
    return true;
}

bool Serve_Tcp_Socket(QTcpServer& server, qintptr descriptor, Sim& sim) {
    if (!server.setSocketDescriptor(descriptor))
        return false;
    Take_Connections(server, sim);
    return true;
}

bool Serve_Serial(QSerialPort& port, const QString& device, Sim& sim) {
    port.setPortName(device);
    if (!port.open(QIODevice::ReadWrite))
        return false;
    // Closing a pseudo-terminal would end socat on the other side, so a serial line is never
    // cut: a dropped connection only loses the request.
    new Session(port, sim, {});
    return true;
}
