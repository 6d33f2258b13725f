#include "platform/ttds/ttds_session.h"

#include "platform/ttds/ttds.h"

#include <QSqlDatabase>
#include <QSqlError>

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
    auto& slot = file.statements[static_cast<int>(statement)];
    if (!slot) {
        auto query = std::make_unique<QSqlQuery>(QSqlDatabase::database(file.database, false));
        query->setForwardOnly(true);
        const QString text =
            QString::fromLatin1(Statement_Text[static_cast<int>(statement)]).arg(file.table);
        if (!query->prepare(text))
            return {Ttds_Failure(file, query->lastError()), nullptr};
        slot = std::move(query);
    }
    QSqlQuery& query = *slot;
    int index = 0;
    for (const QVariant& value : values)
        query.bindValue(index++, value);
    if (!query.exec()) {
        const qint32 status = Ttds_Failure(file, query.lastError());
        query.finish();
        return {status, nullptr};
    }
    return {Ttds_Ok, &query};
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
