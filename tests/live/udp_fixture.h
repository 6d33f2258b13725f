#pragma once

// The station's end of the UDP value service, played by the test on another loopback address.

#include "live/udp_datagram.h"
#include "records/logger_double.h"

#include <QNetworkDatagram>
#include <QUdpSocket>
#include <QtEndian>

inline const QHostAddress Station_Address(QStringLiteral("127.0.0.2"));

// A datagram as the station sends it: the time stamp, then each value with its halves exchanged,
// then trailing bytes.
inline QByteArray Datagram(quint32 time, const QList<double>& values, int trailing = 0) {
    QByteArray bytes(4, '\0');
    qToLittleEndian(time, bytes.data());
    for (const double value : values) {
        const Logger_Double wire = Swap_Double(value);
        bytes.append(reinterpret_cast<const char*>(wire.Bytes), sizeof wire.Bytes);
    }
    bytes.append(QByteArray(trailing, '\x7f'));
    return bytes;
}

// A port that nothing holds just now.
inline quint16 Free_Port() {
    QUdpSocket probe;
    probe.bind(QHostAddress::AnyIPv4, 0);
    return probe.localPort();
}

// Counts the requests that reach it and answers their sender.
class Test_Station {
public:
    bool Open(quint16 port) {
        return socket.bind(Station_Address, port, QAbstractSocket::ShareAddress);
    }

    int Requests() {
        while (socket.hasPendingDatagrams()) {
            const QNetworkDatagram datagram = socket.receiveDatagram();
            if (datagram.data() != QByteArray(UDP_Request_Text))
                continue;
            ++requests;
            peer = datagram.senderAddress();
            peer_port = static_cast<quint16>(datagram.senderPort());
        }
        return requests;
    }

    void Send(const QByteArray& bytes) { socket.writeDatagram(bytes, peer, peer_port); }

private:
    QUdpSocket socket;
    int requests = 0;
    QHostAddress peer;
    quint16 peer_port = 0;
};
