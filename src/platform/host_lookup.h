#pragma once

// The record server's host name is looked up here, on a thread of its own: the database
// library's own lookup has no time limit, and a name server that does not answer would freeze
// the program.

#include "platform/service.h"

#include <QHostAddress>
#include <QList>
#include <QString>

#include <functional>

using Ttds_Lookup_Fn = std::function<QList<QHostAddress>(const QString& host)>;
// Empty: the system's resolver. Tests put a name server of their own in.
Service<Ttds_Lookup_Fn>& Ttds_Lookup_Service();

// The addresses of host; none when the lookup failed or did not finish within wait_msec. A lookup
// that hangs is left to end on its own.
QList<QHostAddress> Ttds_Lookup_Host(const QString& host, int wait_msec);
