#pragma once

// A host name is looked up here, on a thread of its own and within a time limit: the system's
// lookup has none, and a name server that does not answer would freeze the program.

#include "platform/service.h"

#include <QHostAddress>
#include <QList>
#include <QString>

#include <functional>

using Host_Lookup_Fn = std::function<QList<QHostAddress>(const QString& host)>;
// Empty: the system's resolver. Tests put a name server of their own in.
Service<Host_Lookup_Fn>& Host_Lookup_Service();

// Called between short waits; true gives the lookup up.
using Lookup_Give_Up_Fn = std::function<bool()>;

// The addresses of host; none when the lookup failed, did not finish within wait_msec, or
// give_up asked to stop. Without give_up the caller's thread just waits. A lookup that hangs is
// left to end on its own.
QList<QHostAddress> Lookup_Host(const QString& host, int wait_msec,
                                const Lookup_Give_Up_Fn& give_up = {});
