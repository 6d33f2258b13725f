#pragma once

// TCP connections, named by number like the serial ports, and driven from one thread without an
// event loop. Numbers start at 1 and are not reused while the program runs.

#include "platform/link_error.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

#include <functional>

// Connects within timeout_ms, which also bounds every later receive. A numeric address is taken
// as it is; a host name is looked up first within the same bound (host_lookup.h), asking stop
// between short waits, and its addresses are tried in turn. 0 on failure, a stop included.
qint32 Tcp_Open(const QString& host, quint16 port, qint32 timeout_ms, Link_Error& error,
                const std::function<bool()>& stop = {});
// False when the number names no open connection or not every byte went out.
bool Tcp_Send(qint32 number, QByteArrayView bytes, Link_Error& error);
// Waits until at least one byte is there, at most the connection's time-out on the platform tick
// count, and appends up to max bytes. False on a connection error or the time-out. A stop test is
// asked between slices of the wait; when it answers true the wait ends at once, true with nothing
// appended.
bool Tcp_Receive(qint32 number, qsizetype max, QByteArray& into, Link_Error& error,
                 const std::function<bool()>& stop = {});
// Drops every byte that has arrived; false when the connection turned out closed meanwhile.
bool Tcp_Discard_Input(qint32 number, Link_Error& error);
void Tcp_Close(qint32 number);
