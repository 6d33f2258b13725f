/*
 * Keeps the open connections and files and runs their statements on either SQLite or PostgreSQL
 * behind one interface. Ttds_Exec prepares a file's statement on first use, binds the values and
 * returns a Ttds_Run; the caller checks its status, walks it with next() and value() or asks for
 * the changed rows, and then calls finish(). Until then a local statement stays active and cannot
 * be bound again. A server failure that means a lost connection is noted in the shared
 * Ttds_Server, so that later calls of every file on it fail at once without another wait.
 */
#include "platform/ttds/ttds_session.h"

#include "platform/ttds/ttds.h"

#include <QSqlDatabase>
#include <QSqlDriver>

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
// The texts are picked by the number of the Ttds_Statement. This catches a missing or extra row
// but not a swapped one, so both lists must keep the same order.
static_assert(std::size(Statement_Text) == static_cast<std::size_t>(Ttds_Statement::Count));

// The table name becomes part of the text, since SQL parameters stand for values and not for
// names.
QString Statement_Of(const Ttds_File& file, Ttds_Statement statement) {
    return QString::fromLatin1(Statement_Text[static_cast<int>(statement)]).arg(file.table);
}

// PostgreSQL numbers its parameters: $1, $2 ... for each "?".
QByteArray Numbered_Parameters(const QString& text) {
    // The update's three marks become $1 for the new key, $2 for the record and $3 for the old
    // key, the order in which the values are passed.
    QByteArray numbered;
    int parameter = 0;
    for (const QChar c : text) {
        if (c == QLatin1Char('?'))
            numbered += '$' + QByteArray::number(++parameter);
        else
            numbered += c.toLatin1();
    }
    return numbered;
}

// The SQLite connection under a local file's Qt connection.
sqlite3* Native_Handle(const Ttds_File& file) {
    // The false keeps Qt from opening a closed connection on the way.
    const QVariant handle = QSqlDatabase::database(file.database, false).driver()->handle();
    // The cast below holds just for this handle type; a driver with another one yields nullptr.
    if (qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(handle.constData());
}

qint32 Prepare_Local(Ttds_File& file, Ttds_Statement statement, Ttds_Prepared& prepared) {
    sqlite3* database = Native_Handle(file);
    sqlite3_stmt* native = nullptr;
    // Without a handle the result is SQLITE_MISUSE, which has no row in the status table and so
    // ends as Ttds_IO_Error.
    const int result =
        database ? sqlite3_prepare_v2(database, Statement_Of(file, statement).toUtf8().constData(),
                                      -1, &native, nullptr)
                 : SQLITE_MISUSE;
    // After a failure this stores null, so the next call prepares again.
    prepared.native.reset(native);
    return result == SQLITE_OK ? Ttds_Ok : Ttds_Status_Of_Sqlite(result);
}

// Files of one table on one connection share the server's statements.
qint32 Prepare_Server(Ttds_Server& server, const Ttds_File& file, Ttds_Statement statement,
                      Ttds_Prepared& prepared) {
    // For a table "items" the insert, statement 7, is named items_7. The name must be the same for
    // each file of the table, as the server refuses to prepare one name twice in a session.
    const QByteArray name =
        file.table.toLatin1() + '_' + QByteArray::number(static_cast<int>(statement));
    if (!server.prepared.contains(name)) {
        const qint32 status = Ttds_Note_Reply(
            server, Ttds_Server_Prepare(server.link.get(), name,
                                        Numbered_Parameters(Statement_Of(file, statement))));
        if (status != Ttds_Ok)
            return status;
        // Noted after success, so a failed prepare is tried again.
        server.prepared.insert(name);
    }
    prepared.server_name = name;
    return Ttds_Ok;
}

// Bytes as a BLOB, counts as integers. SQLite keeps copies: the run outlives the values.
int Bind_Native(sqlite3_stmt* statement, std::initializer_list<QVariant> values) {
    int index = 0;
    for (const QVariant& value : values) {
        // SQLite counts its parameters from 1.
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

// Created on first use. Map entries stay where they are when others come or go, so a pointer to
// one holds until that entry itself is erased.
std::map<qint32, Ttds_Server>& Ttds_Servers() {
    static std::map<qint32, Ttds_Server> servers;
    return servers;
}

std::map<qint32, std::unique_ptr<Ttds_File>>& Ttds_Files() {
    static std::map<qint32, std::unique_ptr<Ttds_File>> files;
    return files;
}

QString Ttds_Database_Name() {
    // The number just grows, so the name of a closed file is not given out again.
    static int next = 0;
    return QStringLiteral("ttds_%1").arg(++next);
}

Ttds_Server* Ttds_Find_Server(qint32 connection) {
    const auto it = Ttds_Servers().find(connection);
    return it == Ttds_Servers().end() ? nullptr : &it->second;
}

qint32 Ttds_Note_Reply(Ttds_Server& server, const Ttds_Server_Reply& reply) {
    if (Ttds_Is_Lost(reply.status))
        server.lost = true;
    return reply.status;
}

Ttds_File* Ttds_Find_File(qint32 handle) {
    const auto it = Ttds_Files().find(handle);
    return it == Ttds_Files().end() ? nullptr : it->second.get();
}

// A local file has no connection to lose. A server file also counts as cut off when its connection
// is no longer in the map.
bool Ttds_Connected(const Ttds_File& file) {
    if (file.backend == Ttds_Backend::Local)
        return true;
    const auto server = Ttds_Servers().find(file.connection);
    return server != Ttds_Servers().end() && !server->second.lost;
}

QByteArray Ttds_Key(const Ttds_File& file, const QByteArray& key) {
    if (key.size() == file.key_width)
        return key;
    // With a width of 4, "ABCDE" becomes "ABCD" and "AB" becomes "AB" with two blanks.
    QByteArray normal = key.left(file.key_width);
    normal.append(file.key_width - normal.size(), ' ');
    return normal;
}

Ttds_Run Ttds_Exec(Ttds_File& file, Ttds_Statement statement,
                   std::initializer_list<QVariant> values) {
    Ttds_Prepared& prepared = file.statements[static_cast<int>(statement)];
    Ttds_Run run;
    if (file.backend == Ttds_Backend::Local) {
        if (!prepared.native) {
            run.status = Prepare_Local(file, statement, prepared);
            if (run.status != Ttds_Ok)
                return run;
        }
        // The first step, as Qt's exec takes it, so that a busy file fails the call.
        run.native = prepared.native.get();
        int result = Bind_Native(run.native, values);
        if (result == SQLITE_OK)
            result = sqlite3_step(run.native);
        run.row = result == SQLITE_ROW;
        // SQLITE_DONE is a success too: a write that is complete, or a read without rows.
        if (!run.row && result != SQLITE_DONE) {
            // The failed statement is reset at once, so that it can be bound again although the
            // caller returns without finish().
            sqlite3_reset(run.native);
            run.status = Ttds_Status_Of_Sqlite(result);
        }
        return run;
    }
    Ttds_Server* server = Ttds_Find_Server(file.connection);
    // Tested before anything is sent: a connection marked lost may still have an unanswered
    // statement on it.
    if (!server || server->lost) {
        run.status = Ttds_Not_Connected;
        return run;
    }
    if (prepared.server_name.isEmpty()) {
        run.status = Prepare_Server(*server, file, statement, prepared);
        if (run.status != Ttds_Ok)
            return run;
    }
    Ttds_Server_Reply reply = Ttds_Server_Execute(server->link.get(), prepared.server_name, values);
    run.status = Ttds_Note_Reply(*server, reply);
    // The run can be copied, so the result moves into a shared pointer. Its deleter is named
    // because a PGresult has to be freed by PQclear.
    if (run.status == Ttds_Ok)
        run.result.reset(reply.result.release(), Ttds_Pq_Clear());
    return run;
}

bool Ttds_Run::next() {
    // The server's rows are all in memory already; the row number starts at -1, so the first call
    // lands on row 0. A failed run has no result and gives false.
    if (!native)
        return result && ++result_row < PQntuples(result.get());
    // Once a step has found no row, none is taken again: sqlite3_step after the end would run the
    // statement from the start.
    if (!first && row)
        row = sqlite3_step(native) == SQLITE_ROW;
    first = false;
    return row;
}

// Needs a next() that gave true. The bytes are copied, so they outlive finish().
QByteArray Ttds_Run::value(int column) const {
    if (!native)
        return QByteArray(PQgetvalue(result.get(), result_row, column),
                          PQgetlength(result.get(), result_row, column));
    const char* bytes = static_cast<const char*>(sqlite3_column_blob(native, column));
    return QByteArray(bytes, sqlite3_column_bytes(native, column));
}

int Ttds_Run::rows_affected() const {
    // SQLite counts per connection, not per statement, so this has to be read before the next
    // write on the same database.
    if (native)
        return sqlite3_changes(sqlite3_db_handle(native));
    // libpq gives the count as text, empty for a statement that has none, which reads as 0.
    return result ? QByteArray(PQcmdTuples(result.get())).toInt() : 0;
}

// Makes a local statement ready for new values, or frees the server's result. Inside a held read
// transaction the reset does not end that transaction.
void Ttds_Run::finish() {
    if (native)
        sqlite3_reset(native);
    else
        result.reset();
}

void Ttds_Finalize::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

void Ttds_Hold_Reads(Ttds_File& file, bool hold) {
    if (file.backend != Ttds_Backend::Local || file.reads_held == hold)
        return;
    sqlite3* database = Native_Handle(file);
    if (!database)
        return;
    if (hold) {
        // SQLite does not nest transactions. If one is already open, BEGIN is left out and
        // reads_held stays false, so the later call to end the reads does not touch it.
        file.reads_held = sqlite3_get_autocommit(database) != 0 &&
                          sqlite3_exec(database, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
        return;
    }
    file.reads_held = false;
    // SQLite may have rolled the transaction back by itself after an error; then there is nothing
    // to commit. If the commit fails, the rollback keeps the transaction from staying open.
    if (sqlite3_get_autocommit(database) == 0 &&
        sqlite3_exec(database, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        sqlite3_exec(database, "ROLLBACK", nullptr, nullptr, nullptr);
}

void Ttds_Close_File(qint32 handle) {
    const auto it = Ttds_Files().find(handle);
    if (it == Ttds_Files().end())
        return;
    // Both values are copied out first, as the erase below destroys the file they belong to. A
    // server file leaves its connection open for others.
    const bool local = it->second->backend == Ttds_Backend::Local;
    const QString database = it->second->database;
    Ttds_Files().erase(it); // the statements go before their database
    if (local) {
        // The temporary QSqlDatabase is gone at the end of this line; removeDatabase expects that
        // no object uses the connection any more.
        QSqlDatabase::database(database, false).close();
        QSqlDatabase::removeDatabase(database);
    }
}
