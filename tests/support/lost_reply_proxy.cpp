/*
 * Relays TCP between local clients and a PostgreSQL server on a thread of its own, and while armed
 * lets one answer get lost. join ties each client to its own server connection and passes bytes
 * both ways. When armed, the server's bytes are held back until its ReadyForQuery is whole; then
 * both connections are cut, so the server has finished the work but the client never hears of it.
 */
#include "support/lost_reply_proxy.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QtEndian>

#include <memory>

namespace {

// Whether the server's messages, from a message start on, hold a whole ReadyForQuery. Each
// message is its type byte and a length that counts itself and the body.
bool Has_Ready_For_Query(const QByteArray& messages) {
    qsizetype at = 0;
    // Five bytes are the type and the length. ReadyForQuery has length 5, so it is whole once 6
    // bytes are there.
    while (at + 5 <= messages.size()) {
        const char type = messages[at];
        const qsizetype length = qFromBigEndian<quint32>(messages.constData() + at + 1);
        if (length < 4 || at + 1 + length > messages.size())
            return false;
        if (type == 'Z')
            return true;
        at += 1 + length;
    }
    return false;
}

} // namespace

Lost_Reply_Proxy::Lost_Reply_Proxy(const QString& server_host, quint16 server_port)
    : server_host(server_host), server_port(server_port) {
    start();
    // Waits until run has tried to listen, so the port is settled when the constructor returns.
    listening.acquire();
}

Lost_Reply_Proxy::~Lost_Reply_Proxy() {
    quit();
    wait();
}

void Lost_Reply_Proxy::run() {
    // Made inside run so that it and its sockets belong to this thread and are destroyed in it.
    QTcpServer listener;
    if (listener.listen(QHostAddress::LocalHost))
        listening_port = listener.serverPort();
    // Released after a failed listen too, or the constructor would wait for ever.
    listening.release();
    if (listening_port == 0)
        return;
    QObject::connect(&listener, &QTcpServer::newConnection, &listener, [this, &listener] {
        while (QTcpSocket* client = listener.nextPendingConnection())
            join(client);
    });
    exec();
}

// The client's socket owns its way to the server; either side's end ends both.
void Lost_Reply_Proxy::join(QTcpSocket* client) {
    auto* server = new QTcpSocket(client);
    server->connectToHost(server_host, server_port);
    if (!server->waitForConnected(-1)) {
        client->abort();
        client->deleteLater();
        return;
    }
    auto held = std::make_shared<QByteArray>(); // the server's answer while armed
    QObject::connect(client, &QTcpSocket::readyRead, server,
                     [client, server] { server->write(client->readAll()); });
    QObject::connect(server, &QTcpSocket::readyRead, client, [this, client, server, held] {
        if (!armed) {
            client->write(server->readAll());
            return;
        }
        // An answer may come in several pieces. The search starts at the first held byte, so
        // arming must fall between two answers.
        held->append(server->readAll());
        if (!Has_Ready_For_Query(*held))
            return;
        armed = false;
        ++lost;
        server->abort();
        client->abort();
        client->deleteLater();
    });
    QObject::connect(client, &QTcpSocket::disconnected, server, [client, server] {
        server->disconnectFromHost();
        client->deleteLater();
    });
    QObject::connect(server, &QTcpSocket::disconnected, client,
                     [client] { client->disconnectFromHost(); });
    // Bytes that came before readyRead was connected raise no new signal, so they are passed on
    // here.
    if (client->bytesAvailable() > 0)
        server->write(client->readAll());
}
