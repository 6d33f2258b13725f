#pragma once

#include <QString>
#include <QtGlobal>

// Why a transfer on a link failed, for the debug lines.
struct Link_Error {
    qint32 number = 0; // the socket error, or -1 for a receive that timed out
    QString text;
};
