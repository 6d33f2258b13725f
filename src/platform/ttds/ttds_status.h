#pragma once

#include <QString>
#include <QtGlobal>

class QSqlError;

enum class Ttds_Backend { Local, Server };

// The status of a failed statement or open. connection_open: whether the connection still
// stands after the failure, which is all a broken server connection sometimes tells.
qint32 Ttds_Status_Of(Ttds_Backend backend, const QSqlError& error, bool connection_open);
// The same for a result code of SQLite's own interface.
qint32 Ttds_Status_Of_Sqlite(int result_code);
// The same for a SQLSTATE of the record server (empty when the failure had none).
qint32 Ttds_Status_Of_Server(const QString& sqlstate, bool connection_open);

// After these the connection is gone for good.
bool Ttds_Is_Lost(qint32 status);
