#pragma once

// The PC's end of the station's UDP value service: one socket on the station's UDP port that
// sends the request and takes the datagrams.

#include "link/value_records.h"

#include <QHostAddress>
#include <QString>
#include <QUdpSocket>
#include <memory>

// 1 while the socket holds a datagram the loop has not fetched yet.
extern qint32 UDP_Data_Ready;

// The longest the host lookup may take: the socket's time-out. Tests shorten it.
extern qint32 UDP_Lookup_Wait_MSec;

using UDP_Socket = std::unique_ptr<QUdpSocket>;

// Looks host up (its first IPv4 address into address; a lookup that fails, takes longer than
// UDP_Lookup_Wait_MSec or is ended by a stop leaves it null; messages are dispatched meanwhile)
// and binds a socket to port on every IPv4 address, shared, so that a station on another loopback
// address may hold the same port. readyRead sets UDP_Data_Ready for as long as context lives. 1
// when the socket is open; 0 with the debug line when not.
qint32 UDP_Open_Station(UDP_Socket& socket, qint32 port, const QString& host, QHostAddress& address,
                        QObject* context);

// 1 when the request went to address and port; 0 with the debug line when not.
qint32 UDP_Send_Request(const UDP_Socket& socket, const QHostAddress& address, qint32 port);

// 1 when a value datagram from any sender was taken into record; 0 for none, a failed read or
// a datagram that is no value datagram.
qint32 UDP_Receive_Values(const UDP_Socket& socket, MomentanwertRecord& record);

void UDP_Close_Station(UDP_Socket& socket);
