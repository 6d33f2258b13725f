/*
 * Sends the station's instant values by UDP to whoever last asked for them. A request stores the
 * sender and restarts the time limit; the timer then sends at its interval until a tick finds the
 * limit passed. Control lines change the interval, send arbitrary bytes to the same peer or stop
 * the timer.
 */
#include "udp_service.h"

#include "commands.h"
#include "stand-in/say.h"

#include <QNetworkDatagram>

namespace {

constexpr char Request_Text[] = "MMEPJT";
constexpr qint64 Keep_Sending_MSec = 2 * 60 * 1000;
constexpr int Default_Interval_MSec = 1000;
constexpr char Instant_Values_Code = 15;

} // namespace

Udp_Service::Udp_Service(Sim& sim) : sim(sim) {
    timer.setInterval(Default_Interval_MSec);
    connect(&timer, &QTimer::timeout, this, &Udp_Service::Send_Values);
    connect(&socket, &QUdpSocket::readyRead, this, &Udp_Service::Read);
}

bool Udp_Service::Start(const QString& address_port) {
    // The last colon separates the port, so an IPv6 address keeps its own: "::1:5000" gives "::1"
    // and 5000.
    const qsizetype colon = address_port.lastIndexOf(QLatin1Char(':'));
    const QHostAddress address(address_port.left(colon));
    bool ok = false;
    const uint port = address_port.mid(colon + 1).toUInt(&ok);
    if (colon < 0 || !ok || port > 0xFFFF || !address.isLoopback())
        return false;
    return socket.bind(address, static_cast<quint16>(port), QAbstractSocket::ShareAddress);
}

std::optional<QString> Udp_Service::Control(const QString& line) {
    const QString word = line.section(QLatin1Char(' '), 0, 0);
    const QString argument = line.mid(word.size()).trimmed();
    if (word == QLatin1String("udp-interval")) {
        bool ok = false;
        const int ms = argument.toInt(&ok);
        if (!ok || ms < 1)
            return QStringLiteral("error: usage: udp-interval ms");
        timer.setInterval(ms);
        return QStringLiteral("ok");
    }
    if (word == QLatin1String("udp-send")) {
        if (peer.isNull())
            return QStringLiteral("error: no request yet");
        // Needs only an earlier request, not a running timer, so it also works after udp-stop.
        socket.writeDatagram(QByteArray::fromHex(argument.toLatin1()), peer, peer_port);
        return QStringLiteral("ok");
    }
    if (word == QLatin1String("udp-stop")) {
        // Lasts until the next request, which finds the timer inactive and starts it again.
        timer.stop();
        return QStringLiteral("ok");
    }
    return std::nullopt;
}

void Udp_Service::Read() {
    while (socket.hasPendingDatagrams()) {
        const QNetworkDatagram datagram = socket.receiveDatagram();
        Say(QStringLiteral("received udp ") + QString::fromLatin1(datagram.data().toHex()));
        // The whole datagram must match; one extra byte makes it no request.
        if (datagram.data() != QByteArray(Request_Text))
            continue;
        peer = datagram.senderAddress();
        peer_port = static_cast<quint16>(datagram.senderPort());
        // Restarted before the first Send_Values, which reads it and would otherwise stop on an
        // old time.
        since_request.restart();
        // While sending runs, a request only extends it and keeps the rhythm: requests at 0 and 60
        // seconds keep the values coming until about 180.
        if (!timer.isActive()) {
            Send_Values();
            timer.start();
        }
    }
}

void Udp_Service::Send_Values() {
    if (since_request.elapsed() > Keep_Sending_MSec) {
        timer.stop();
        return;
    }
    // Run_Command is given the station alone, not the faults or standing answers in Sim. A refused
    // command sends nothing, but the timer runs on.
    const Reply values = Run_Command(sim.station, QByteArray(1, Instant_Values_Code));
    if (values)
        socket.writeDatagram(*values, peer, peer_port);
}
