#pragma once

// The network power socket: one HTTP request per switching, judged by the state mark on the
// answer page. Synchronous; dispatches no messages while it connects or waits.

#include <QString>
#include <QtGlobal>

// Bounds the connect, a host name's lookup included, and each receive. Fixed in the program;
// tests shorten it.
struct PowerSocket_Timing {
    qint32 Timeout_MSec = 10000;
};
extern PowerSocket_Timing PowerSocket_Waits;

// More is no answer page of the socket's: collecting stops there, so that a peer that never
// stops sending cannot hold the program.
inline constexpr qsizetype PowerSocket_Answer_Limit = 64 * 1024;

// 1 when the socket's answer shows it on (off), else 0. The host is the address text as the
// workplace holds it, trimmed; the port is 80 unless KORVEL_POWERSOCKET_PORT names another.
qint32 PowerSocket_On(const QString& host);
qint32 PowerSocket_Off(const QString& host);
