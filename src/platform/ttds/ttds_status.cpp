/*
 * Maps the error codes of both databases onto the common Ttds statuses. The public functions bring
 * their kind of error to text and pass it to Status_Of_Code, which normalises it and takes the
 * first matching row of one table. What matches no row becomes a lost connection if the server
 * link is down, else a general I/O error.
 */
#include "platform/ttds/ttds_status.h"

#include "platform/ttds/ttds.h"

#include <QSqlError>

namespace {

// SQLite: the primary result code (the low byte, so that extended codes match too).
// PostgreSQL: the SQLSTATE, or its two-character class.
struct Error_Row {
    Ttds_Backend backend;
    const char* code;
    qint32 status;
};

constexpr Error_Row Error_Table[] = {
    {Ttds_Backend::Local, "5", Ttds_Locked},             // SQLITE_BUSY after the busy time-out
    {Ttds_Backend::Local, "6", Ttds_Locked},             // SQLITE_LOCKED
    {Ttds_Backend::Local, "19", Ttds_Duplicate_Key},     // SQLITE_CONSTRAINT: only the key has one
    {Ttds_Backend::Local, "14", Ttds_File_Not_Found},    // SQLITE_CANTOPEN
    {Ttds_Backend::Server, "23505", Ttds_Duplicate_Key}, // unique_violation
    {Ttds_Backend::Server, "55P03", Ttds_Locked},        // lock_not_available (lock_timeout)
    {Ttds_Backend::Server, "40001", Ttds_Conflict},      // serialization_failure
    {Ttds_Backend::Server, "40P01", Ttds_Deadlock},      // deadlock_detected
    {Ttds_Backend::Server, "57014", Ttds_Cancelled},     // query_canceled
    {Ttds_Backend::Server, "57P01", Ttds_Not_Connected}, // admin_shutdown, terminated session
    {Ttds_Backend::Server, "57P02", Ttds_Not_Connected}, // crash_shutdown
    {Ttds_Backend::Server, "57P03", Ttds_Not_Connected}, // cannot_connect_now
    {Ttds_Backend::Server, "08", Ttds_Connection_Lost},  // connection_exception
};

QString Code_Of(Ttds_Backend backend, const QString& code) {
    if (backend == Ttds_Backend::Server)
        return code;
    // Extended SQLite codes carry the primary one in the low byte: 2067 & 0xFF is 19, so a
    // violated unique key is found as a constraint error. A code that is no number stays as it is.
    bool number = false;
    const int value = code.toInt(&number);
    return number ? QString::number(value & 0xFF) : code;
}

qint32 Status_Of_Code(Ttds_Backend backend, const QString& native_code, bool connection_open) {
    const QString code = Code_Of(backend, native_code);
    for (const Error_Row& row : Error_Table) {
        if (row.backend != backend)
            continue;
        const QLatin1String pattern(row.code);
        // A two-character server row covers its whole class, so "08006" matches "08". Local codes
        // are compared in full, else "14" would also match a longer number.
        const bool class_only = backend == Ttds_Backend::Server && pattern.size() == 2;
        if (class_only ? code.startsWith(pattern) : code == pattern)
            return row.status;
    }
    // Asked after the table, so a known code wins over the state of the connection.
    if (backend == Ttds_Backend::Server && !connection_open)
        return Ttds_Connection_Lost;
    return Ttds_IO_Error;
}

} // namespace

qint32 Ttds_Status_Of(Ttds_Backend backend, const QSqlError& error, bool connection_open) {
    return Status_Of_Code(backend, error.nativeErrorCode(), connection_open);
}

qint32 Ttds_Status_Of_Sqlite(int result_code) {
    // The true has no effect here, as the connection's state is looked at for the server alone.
    return Status_Of_Code(Ttds_Backend::Local, QString::number(result_code), true);
}

qint32 Ttds_Status_Of_Server(const QString& sqlstate, bool connection_open) {
    return Status_Of_Code(Ttds_Backend::Server, sqlstate, connection_open);
}

// Includes Ttds_Not_Connected, which the table gives for a server that shuts down or ends the
// session.
bool Ttds_Is_Lost(qint32 status) {
    return status == Ttds_Connection_Lost || status == Ttds_Not_Connected;
}
