#pragma once

#include "sim.h"

#include <QSerialPort>
#include <QString>
#include <QTcpServer>

// Listens on the loopback port (0 = any free one); every connection is a session of its own.
bool Serve_Tcp(QTcpServer& server, quint16 port, Sim& sim);
// Takes connections on a listening socket that whoever started it handed down.
bool Serve_Tcp_Socket(QTcpServer& server, qintptr descriptor, Sim& sim);

// Opens the device as the logger's end of a serial line, 9600 baud 8N1 (a pseudo-terminal
// ignores the settings).
bool Serve_Serial(QSerialPort& port, const QString& device, Sim& sim);
