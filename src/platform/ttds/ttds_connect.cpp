// Connections and files: ttds_Connect, ttds_ErrorMessage, ttds_Disconnect, ttds_Ping, ttds_Open,
// ttds_CloseAll.
#include "platform/ttds/ttds.h"
#include "platform/ttds/ttds_layouts.h"
#include "platform/ttds/ttds_local_check.h"
#include "platform/ttds/ttds_session.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

namespace {

const QString Server_Database = QStringLiteral("korvel");

// Long enough for a slow network, short enough that four connect attempts fit the reconnect.
constexpr int Connect_Timeout_Sec = 5;
// A write that meets a row lock of a foreign session gives up after a second and reports
// locked; the server's notices are no output of ours.
const QStringList Server_Settings = {QStringLiteral("SET lock_timeout = 1000"),
                                     QStringLiteral("SET client_min_messages = warning")};
// WAL lets readers go on while one process writes; FULL makes each commit durable; the cache
// holds a station file of a thousand stations, so that reads need no file access.
const QStringList Local_Settings = {QStringLiteral("PRAGMA journal_mode=WAL"),
                                    QStringLiteral("PRAGMA synchronous=FULL"),
                                    QStringLiteral("PRAGMA cache_size=-65536")};

struct Message_Row {
    qint32 code;
    const char* text;
};
constexpr Message_Row Messages[] = {
    {Ttds_Server_Unreachable, "Der Datenbankserver ist nicht erreichbar."},
    {Ttds_Login_Refused, "Der Datenbankserver hat die Anmeldung abgelehnt."},
};

QString Without_Trailing_Blanks(const QString& text) {
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.left(end);
}

// A value of a libpq connection string.
QString Quoted(const QString& value) {
    QString text = value;
    text.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    text.replace(QLatin1Char('\''), QLatin1String("\\'"));
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}

bool Run(QSqlDatabase& database, const QString& text, QSqlError& error) {
    QSqlQuery query(database);
    if (query.exec(text))
        return true;
    error = query.lastError();
    return false;
}

bool Run_All(QSqlDatabase& database, const QStringList& texts, QSqlError& error) {
    for (const QString& text : texts) {
        if (!Run(database, text, error))
            return false;
    }
    return true;
}

// Keyed on the record's first bytes, byte-wise order (BLOB and bytea both compare so).
QString Create_Table(const Ttds_Layout& layout, Ttds_Backend backend) {
    const char* type = backend == Ttds_Backend::Local ? "BLOB" : "bytea";
    return QStringLiteral("CREATE TABLE IF NOT EXISTS ") + Ttds_Table_Definition(layout, type);
}

// The table and the marks in one transaction: a file is never marked without its table.
QStringList Make_Local(const Ttds_Layout& layout) {
    return {QStringLiteral("BEGIN IMMEDIATE"), Create_Table(layout, Ttds_Backend::Local),
            QStringLiteral("PRAGMA application_id = %1").arg(Ttds_Application_Id),
            QStringLiteral("PRAGMA user_version = %1").arg(Ttds_File_Format),
            QStringLiteral("COMMIT")};
}

qint32 Prepare_Local(QSqlDatabase& database, const Ttds_Layout& layout, bool unmarked) {
    QSqlError error;
    const bool ready = Run_All(database, Local_Settings, error) &&
                       (unmarked ? Run_All(database, Make_Local(layout), error)
                                 : Run(database, Create_Table(layout, Ttds_Backend::Local), error));
    return ready ? Ttds_Ok : Ttds_Status_Of(Ttds_Backend::Local, error, database.isOpen());
}

// Nothing touches the file before the check has found it ours or empty.
qint32 Open_Local(const QString& path, const Ttds_Layout& layout, Ttds_File& file) {
    bool unmarked = false;
    const qint32 checked = Ttds_Check_Local_File(path, layout, unmarked);
    if (checked != Ttds_Ok)
        return checked;
    file.database = Ttds_Database_Name();
    qint32 status = Ttds_Ok;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), file.database);
        database.setDatabaseName(path);
        database.setConnectOptions(
            QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(Ttds_Busy_Timeout_MSec));
        status = database.open() ? Prepare_Local(database, layout, unmarked) : Ttds_File_Not_Found;
        if (status != Ttds_Ok)
            database.close();
    }
    if (status != Ttds_Ok)
        QSqlDatabase::removeDatabase(file.database);
    return status;
}

// Two workstations may create the same table at once: the loser finds it made.
qint32 Open_Server(qint32 connection, const Ttds_Layout& layout, Ttds_File& file) {
    const auto server = Ttds_Servers().find(connection);
    if (server == Ttds_Servers().end() || server->second.lost)
        return Ttds_Not_Connected;
    file.database = server->second.database;
    QSqlDatabase database = QSqlDatabase::database(file.database, false);
    QSqlError error;
    if (Run(database, Create_Table(layout, Ttds_Backend::Server), error))
        return Ttds_Ok;
    QSqlQuery exists(database);
    if (exists.exec(QStringLiteral("SELECT to_regclass('%1') IS NOT NULL")
                        .arg(QLatin1String(layout.table))) &&
        exists.next() && exists.value(0).toBool())
        return Ttds_Ok;
    return Ttds_Failure(file, error);
}

} // namespace

qint32 ttds_Connect(const QString& address, qint32 port, const QString& application,
                    const QString& user, const QString& password, qint32 reserved) {
    Q_UNUSED(reserved);
    static qint32 next_connection = 0;
    const QString name = Ttds_Database_Name();
    qint32 result = Ttds_Server_Unreachable;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        database.setHostName(address.trimmed());
        database.setPort(port);
        database.setDatabaseName(Server_Database);
        database.setUserName(user);
        database.setPassword(password);
        // A fallback name, so that PGAPPNAME can tell workstations apart on the server.
        database.setConnectOptions(QStringLiteral("connect_timeout=%1;fallback_application_name=%2")
                                       .arg(Connect_Timeout_Sec)
                                       .arg(Quoted(application)));
        QSqlError error;
        if (database.open() && Run_All(database, Server_Settings, error)) {
            result = ++next_connection;
        } else {
            // Only a server that answered can refuse: its refusals are FATAL messages.
            const bool answered =
                database.lastError().databaseText().contains(QLatin1String("FATAL"));
            result = answered ? Ttds_Login_Refused : Ttds_Server_Unreachable;
            database.close();
        }
    }
    if (result < 1) {
        QSqlDatabase::removeDatabase(name);
        return result;
    }
    Ttds_Servers()[result] = Ttds_Server{name, false};
    return result;
}

QString ttds_ErrorMessage(qint32 code) {
    for (const Message_Row& row : Messages) {
        if (row.code == code)
            return QString::fromUtf8(row.text);
    }
    return QStringLiteral("Unbekannter Fehler des Datenbankservers (%1).").arg(code);
}

void ttds_Disconnect(qint32 connection) {
    const auto it = Ttds_Servers().find(connection);
    if (it == Ttds_Servers().end())
        return;
    ttds_CloseAll(connection);
    const QString database = it->second.database;
    Ttds_Servers().erase(it);
    QSqlDatabase::database(database, false).close();
    QSqlDatabase::removeDatabase(database);
}

void ttds_Ping(qint32 connection) {
    const auto it = Ttds_Servers().find(connection);
    if (it == Ttds_Servers().end() || it->second.lost)
        return;
    QSqlDatabase database = QSqlDatabase::database(it->second.database, false);
    QSqlError error;
    if (!Run(database, QStringLiteral("SELECT 1"), error) &&
        Ttds_Is_Lost(Ttds_Status_Of(Ttds_Backend::Server, error, database.isOpen())))
        it->second.lost = true;
}

qint32 ttds_Open(qint32 connection, const QString& file_name, qint32 mode) {
    Q_UNUSED(mode);
    static qint32 next_file = 0;
    const QString name = Without_Trailing_Blanks(file_name);
    const Ttds_Layout* layout = Ttds_Layout_For(name);
    if (!layout)
        return -Ttds_File_Not_Found;
    auto file = std::make_unique<Ttds_File>();
    file->connection = connection;
    file->backend = connection == 0 ? Ttds_Backend::Local : Ttds_Backend::Server;
    file->table = QLatin1String(layout->table);
    file->key_width = layout->key_width;
    const qint32 status = connection == 0 ? Open_Local(name, *layout, *file)
                                          : Open_Server(connection, *layout, *file);
    if (status != Ttds_Ok)
        return -status;
    const qint32 handle = ++next_file;
    Ttds_Files()[handle] = std::move(file);
    return handle;
}

void ttds_CloseAll(qint32 connection) {
    std::vector<qint32> handles;
    for (const auto& [handle, file] : Ttds_Files()) {
        if (file->connection == connection)
            handles.push_back(handle);
    }
    for (const qint32 handle : handles)
        Ttds_Close_File(handle);
}
