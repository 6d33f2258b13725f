#include "platform/ttds/ttds_session.h"

#include "platform/ttds/ttds.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>

#include <sqlite3.h>

namespace {

// %1 is the table. Keys are BLOB / bytea: both compare byte by byte. A record's key is its first
// bytes, so the reads fetch the record alone.
constexpr const char* Statement_Text[] = {
    "SELECT record_data FROM %1 WHERE record_key = ?",
    "SELECT record_data FROM %1 WHERE record_key > ? ORDER BY record_key LIMIT 1",
    "SELECT record_data FROM %1 WHERE record_key >= ? ORDER BY record_key LIMIT 1",
    "SELECT record_data FROM %1 WHERE record_key < ? ORDER BY record_key DESC LIMIT 1",
    "SELECT record_data FROM %1 WHERE record_key <= ? ORDER BY record_key DESC LIMIT 1",
    "SELECT record_data FROM %1 ORDER BY record_key LIMIT 1",
    "SELECT record_data FROM %1 ORDER BY record_key DESC LIMIT 1",
    "INSERT INTO %1 (record_key, record_data) VALUES (?, ?)",
    "UPDATE %1 SET record_key = ?, record_data = ? WHERE record_key = ?",
    "DELETE FROM %1 WHERE record_key = ?",
    "SELECT record_key FROM %1 ORDER BY record_key LIMIT ?",
    "SELECT record_key FROM %1 WHERE record_key > ? ORDER BY record_key LIMIT ?",
};
static_assert(std::size(Statement_Text) == static_cast<std::size_t>(Ttds_Statement::Count));

bool Connection_Open(const Ttds_File& file) {
    return QSqlDatabase::database(file.database, false).isOpen();
}

QString Statement_Of(const Ttds_File& file, Ttds_Statement statement) {
    return QString::fromLatin1(Statement_Text[static_cast<int>(statement)]).arg(file.table);
}

// The SQLite connection under a local file's Qt connection.
sqlite3* Native_Handle(const Ttds_File& file) {
    const QVariant handle = QSqlDatabase::database(file.database, false).driver()->handle();
    if (qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(handle.constData());
}

qint32 Prepare(Ttds_File& file, Ttds_Statement statement, Ttds_Prepared& prepared) {
    if (file.backend == Ttds_Backend::Local) {
        sqlite3* database = Native_Handle(file);
        sqlite3_stmt* native = nullptr;
        const int result =
            database
                ? sqlite3_prepare_v2(database, Statement_Of(file, statement).toUtf8().constData(),
                                     -1, &native, nullptr)
                : SQLITE_MISUSE;
        prepared.native.reset(native);
        return result == SQLITE_OK ? Ttds_Ok : Ttds_Status_Of_Sqlite(result);
    }
    auto query = std::make_unique<QSqlQuery>(QSqlDatabase::database(file.database, false));
    query->setForwardOnly(true);
    if (!query->prepare(Statement_Of(file, statement)))
        return Ttds_Failure(file, query->lastError());
    prepared.query = std::move(query);
    return Ttds_Ok;
}

// Bytes as a BLOB, counts as integers. SQLite keeps copies: the run outlives the values.
int Bind_Native(sqlite3_stmt* statement, std::initializer_list<QVariant> values) {
    int index = 0;
    for (const QVariant& value : values) {
        ++index;
        int result = SQLITE_OK;
        if (value.typeId() == QMetaType::QByteArray) {
            const QByteArray bytes = value.toByteArray();
            result = sqlite3_bind_blob(statement, index, bytes.constData(),
                                       static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
        } else {
            result = sqlite3_bind_int64(statement, index, value.toLongLong());
        }
        if (result != SQLITE_OK)
            return result;
    }
    return SQLITE_OK;
}

} // namespace

std::map<qint32, Ttds_Server>& Ttds_Servers() {
    static std::map<qint32, Ttds_Server> servers;
    return servers;
}

std::map<qint32, std::unique_ptr<Ttds_File>>& Ttds_Files() {
    static std::map<qint32, std::unique_ptr<Ttds_File>> files;
    return files;
}

QString Ttds_Database_Name() {
    static int next = 0;
    return QStringLiteral("ttds_%1").arg(++next);
}

Ttds_File* Ttds_Find_File(qint32 handle) {
    const auto it = Ttds_Files().find(handle);
    return it == Ttds_Files().end() ? nullptr : it->second.get();
}

bool Ttds_Connected(const Ttds_File& file) {
    if (file.backend == Ttds_Backend::Local)
        return true;
    const auto server = Ttds_Servers().find(file.connection);
    return server != Ttds_Servers().end() && !server->second.lost;
}

QByteArray Ttds_Key(const Ttds_File& file, const QByteArray& key) {
    if (key.size() == file.key_width)
        return key;
    QByteArray normal = key.left(file.key_width);
    normal.append(file.key_width - normal.size(), ' ');
    return normal;
}

qint32 Ttds_Failure(Ttds_File& file, const QSqlError& error) {
    const qint32 status = Ttds_Status_Of(file.backend, error, Connection_Open(file));
    if (Ttds_Is_Lost(status) && file.backend == Ttds_Backend::Server)
        Ttds_Servers()[file.connection].lost = true;
    return status;
}

Ttds_Run Ttds_Exec(Ttds_File& file, Ttds_Statement statement,
                   std::initializer_list<QVariant> values) {
    Ttds_Prepared& prepared = file.statements[static_cast<int>(statement)];
    Ttds_Run run;
    if (!prepared.native && !prepared.query) {
        run.status = Prepare(file, statement, prepared);
        if (run.status != Ttds_Ok)
            return run;
    }
    if (prepared.native) {
        // The first step, as Qt's exec takes it, so that a busy file fails the call.
        run.native = prepared.native.get();
        int result = Bind_Native(run.native, values);
        if (result == SQLITE_OK)
            result = sqlite3_step(run.native);
        run.row = result == SQLITE_ROW;
        if (!run.row && result != SQLITE_DONE) {
            sqlite3_reset(run.native);
            run.status = Ttds_Status_Of_Sqlite(result);
        }
        return run;
    }
    QSqlQuery& query = *prepared.query;
    int index = 0;
    for (const QVariant& value : values)
        query.bindValue(index++, value);
    if (!query.exec()) {
        run.status = Ttds_Failure(file, query.lastError());
        query.finish();
        return run;
    }
    run.query = &query;
    return run;
}

bool Ttds_Run::next() {
    if (!native)
        return query->next();
    if (!first && row)
        row = sqlite3_step(native) == SQLITE_ROW;
    first = false;
    return row;
}

QByteArray Ttds_Run::value(int column) const {
    if (!native)
        return query->value(column).toByteArray();
    const char* bytes = static_cast<const char*>(sqlite3_column_blob(native, column));
    return QByteArray(bytes, sqlite3_column_bytes(native, column));
}

int Ttds_Run::rows_affected() const {
    return native ? sqlite3_changes(sqlite3_db_handle(native)) : query->numRowsAffected();
}

void Ttds_Run::finish() {
    if (native)
        sqlite3_reset(native);
    else
        query->finish();
}

void Ttds_Finalize::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

void Ttds_Close_File(qint32 handle) {
    const auto it = Ttds_Files().find(handle);
    if (it == Ttds_Files().end())
        return;
    const bool local = it->second->backend == Ttds_Backend::Local;
    const QString database = it->second->database;
    Ttds_Files().erase(it); // the statements go before their database
    if (local) {
        QSqlDatabase::database(database, false).close();
        QSqlDatabase::removeDatabase(database);
    }
}
