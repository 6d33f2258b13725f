#pragma once

#include "sim.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QObject>
#include <QTimer>
#include <QUdpSocket>
#include <optional>

// The logger's UDP value service: on each request text it sends its instant-value record (the
// data of its reply to 15) to the requester every interval until two minutes after the last
// request. Every datagram received is logged as "received udp HEX".
class Udp_Service : public QObject {
public:
    explicit Udp_Service(Sim& sim);

    // "ADDRESS:PORT", a loopback address only, bound shared; port 0 takes a free one. False
    // when the text is no such address or the port cannot be bound.
    bool Start(const QString& address_port);
    quint16 Port() const { return socket.localPort(); }

    // "udp-interval MS", "udp-send HEX", "udp-stop": the answer; nullopt for any other line.
    std::optional<QString> Control(const QString& line);

private:
    void Read();
    void Send_Values();

    Sim& sim;
    QUdpSocket socket;
    QTimer timer;
    QElapsedTimer since_request;
    QHostAddress peer;
    quint16 peer_port = 0;
};
