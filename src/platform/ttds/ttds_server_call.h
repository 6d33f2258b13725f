#pragma once

// Statements on a record-server connection (libpq in non-blocking mode). Each is sent and then
// waited for at most Ttds_Server_Wait_MSec: a server that stops answering (host hung, process
// frozen, line cut without a reset) costs one wait, then the call reports the connection lost,
// so that the data store reconnects instead of freezing the program.

#include <QByteArray>
#include <QVariant>
#include <QtGlobal>

#include <libpq-fe.h>

#include <initializer_list>
#include <memory>

// As long as the reconnect's own pause.
constexpr int Ttds_Server_Wait_MSec = 15000;

struct Ttds_Pq_Finish {
    void operator()(PGconn* connection) const;
};
struct Ttds_Pq_Clear {
    void operator()(PGresult* result) const;
};
using Ttds_Pq_Connection = std::unique_ptr<PGconn, Ttds_Pq_Finish>;
using Ttds_Pq_Result = std::unique_ptr<PGresult, Ttds_Pq_Clear>;

// Status Ttds_Ok with the statement's result, or the status of the failure (results in binary
// form only from Ttds_Server_Execute).
struct Ttds_Server_Reply {
    qint32 status = 0;
    Ttds_Pq_Result result;
};

// A statement of plain text without parameters.
Ttds_Server_Reply Ttds_Server_Command(PGconn* connection, const QByteArray& text);
// Prepares a statement with $1, $2 ... under the name.
Ttds_Server_Reply Ttds_Server_Prepare(PGconn* connection, const QByteArray& name,
                                      const QByteArray& text);
// Runs a prepared statement: byte arrays go as binary parameters, anything else as a number;
// the result's columns come in binary form (a bytea column as its bytes).
Ttds_Server_Reply Ttds_Server_Execute(PGconn* connection, const QByteArray& name,
                                      std::initializer_list<QVariant> values);
