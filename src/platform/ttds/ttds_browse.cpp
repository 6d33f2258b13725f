// Key lists: ttds_SetBrowse, ttds_Browse and ttds_Keys.
#include "platform/ttds/ttds.h"
#include "platform/ttds/ttds_session.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QVariant>

#include <libpq-fe.h>

#include <limits>
#include <memory>

namespace {

const QByteArray Entry_End = QByteArrayLiteral("\r\n");

// One statement: the keys come from one snapshot of the file, off the key's index.
qint32 Local_Keys(Ttds_File& file, QList<QByteArray>& keys) {
    Ttds_Run run =
        Ttds_Exec(file, Ttds_Statement::Browse_First, {std::numeric_limits<qint32>::max()});
    if (run.status != Ttds_Ok)
        return run.status;
    while (run.next())
        keys.append(run.value(0));
    run.finish();
    return Ttds_Ok;
}

// The libpq connection under a server file's Qt connection.
PGconn* Server_Handle(const Ttds_File& file) {
    const QVariant handle = QSqlDatabase::database(file.database, false).driver()->handle();
    // Qt names the type by libpq's struct.
    if (qstrcmp(handle.typeName(), "pg_conn*") != 0 && qstrcmp(handle.typeName(), "PGconn*") != 0)
        return nullptr;
    return *static_cast<PGconn* const*>(handle.constData());
}

struct Clear_Result {
    void operator()(PGresult* result) const { PQclear(result); }
};

// The failure as Qt would report it, so that it maps as every other; a connection that broke
// without a word counts as connection_failure.
QSqlError Error_Of(PGconn* connection, const PGresult* result) {
    const char* state = PQresultErrorField(result, PG_DIAG_SQLSTATE);
    const char* broken = PQstatus(connection) == CONNECTION_OK ? "" : "08006";
    return QSqlError(QString(), QString::fromUtf8(PQerrorMessage(connection)),
                     QSqlError::StatementError, QString::fromLatin1(state ? state : broken));
}

// In binary, at once and prepared, on libpq's own interface: Qt's query layer would hand out the
// keys in text, one result each, at half the rate.
qint32 Server_Keys(Ttds_File& file, QList<QByteArray>& keys) {
    PGconn* connection = Server_Handle(file);
    if (!connection)
        return Ttds_Failure(file, QSqlError());
    const QByteArray name = "ttds_keys_" + file.table.toLatin1();
    const auto run = [&] {
        return std::unique_ptr<PGresult, Clear_Result>(
            PQexecPrepared(connection, name.constData(), 0, nullptr, nullptr, nullptr, 1));
    };
    std::unique_ptr<PGresult, Clear_Result> result = run();
    const char* state = PQresultErrorField(result.get(), PG_DIAG_SQLSTATE);
    // Prepared on a connection's first list: until then the server knows no such statement.
    if (state && qstrcmp(state, "26000") == 0) {
        const QByteArray text =
            "SELECT record_key FROM " + file.table.toLatin1() + " ORDER BY record_key";
        result.reset(PQprepare(connection, name.constData(), text.constData(), 0, nullptr));
        if (PQresultStatus(result.get()) == PGRES_COMMAND_OK)
            result = run();
    }
    if (PQresultStatus(result.get()) != PGRES_TUPLES_OK)
        return Ttds_Failure(file, Error_Of(connection, result.get()));
    const int rows = PQntuples(result.get());
    keys.reserve(rows);
    for (int row = 0; row < rows; ++row)
        keys.append(
            QByteArray(PQgetvalue(result.get(), row, 0), PQgetlength(result.get(), row, 0)));
    return Ttds_Ok;
}

} // namespace

qint32 ttds_SetBrowse(qint32 handle, const QString& description) {
    Ttds_File* file = Ttds_Find_File(handle);
    if (!file || !Ttds_Connected(*file))
        return Ttds_Not_Connected;
    const QStringList parts = description.split(QLatin1Char(';'));
    const bool valid = parts.size() == 3 && parts[0].trimmed() == QLatin1String("1") &&
                       parts[1].trimmed().toInt() == file->key_width &&
                       parts[2].trimmed().compare(QLatin1String("s"), Qt::CaseInsensitive) == 0;
    file->browse_ready = valid;
    file->browse_last.clear();
    return valid ? Ttds_Ok : Ttds_Bad_Argument;
}

QByteArray ttds_Browse(qint32 handle, qint32 direction, qint32 key_number, qint32 max_count,
                       qint32& count) {
    count = 0;
    Ttds_File* file = Ttds_Find_File(handle);
    const bool known_direction = direction == Ttds_Browse_First || direction == Ttds_Browse_Next;
    if (!file || !Ttds_Connected(*file) || !file->browse_ready || !known_direction ||
        key_number != 1 || max_count < 1)
        return {};
    const bool from_start = direction == Ttds_Browse_First || file->browse_last.isEmpty();
    Ttds_Run run =
        from_start ? Ttds_Exec(*file, Ttds_Statement::Browse_First, {max_count})
                   : Ttds_Exec(*file, Ttds_Statement::Browse_Next, {file->browse_last, max_count});
    if (run.status != Ttds_Ok)
        return {};
    QByteArray chunk;
    while (run.next()) {
        const QByteArray key = run.value(0);
        chunk += key + Entry_End;
        file->browse_last = key;
        ++count;
    }
    run.finish();
    return chunk;
}

qint32 ttds_Keys(qint32 handle, qint32 key_number, QList<QByteArray>& keys) {
    keys.clear();
    Ttds_File* file = Ttds_Find_File(handle);
    if (!file || !Ttds_Connected(*file))
        return Ttds_Not_Connected;
    if (key_number != 1)
        return Ttds_Bad_Argument;
    return file->backend == Ttds_Backend::Local ? Local_Keys(*file, keys)
                                                : Server_Keys(*file, keys);
}
