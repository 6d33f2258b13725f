// Connections and files: ttds_Connect, ttds_ErrorMessage, ttds_Disconnect, ttds_Ping, ttds_Open,
// ttds_CloseAll.
#include "platform/host_lookup.h"
#include "platform/paths.h"
#include "platform/ttds/ttds.h"
#include "platform/ttds/ttds_layouts.h"
#include "platform/ttds/ttds_local_check.h"
#include "platform/ttds/ttds_session.h"

#include <QByteArrayList>
#include <QHostAddress>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

#include <cstring>
#include <optional>

namespace {

constexpr const char* Server_Database = "korvel";

// Long enough for a slow network, short enough that four connect attempts fit the reconnect.
// The host name's lookup gets as long again.
constexpr int Connect_Timeout_Sec = 5;
const QByteArray Connect_Timeout_Text = QByteArray::number(Connect_Timeout_Sec);
// A dead host or a cut line ends the connection: an idle one after about 20 s of unanswered
// keep-alives, a busy one once sent data stays unacknowledged as long as a statement may take.
constexpr const char* Keepalive_Idle_Sec = "10";
constexpr const char* Keepalive_Interval_Sec = "3";
constexpr const char* Keepalive_Count = "3";
const QByteArray User_Timeout_MSec = QByteArray::number(Ttds_Server_Wait_MSec);
// A write that meets a row lock of a foreign session gives up after a second and reports
// locked; the server's notices are no output of ours.
constexpr const char* Server_Settings[] = {"SET lock_timeout = 1000",
                                           "SET client_min_messages = warning"};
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
    file.path = path;
    file.id = File_Id_Of(path);
    if (status != Ttds_Ok)
        QSqlDatabase::removeDatabase(file.database);
    return status;
}

// Two workstations may create the same table at once: the loser finds it made.
qint32 Open_Server(qint32 connection, const Ttds_Layout& layout) {
    Ttds_Server* server = Ttds_Find_Server(connection);
    if (!server || server->lost)
        return Ttds_Not_Connected;
    PGconn* link = server->link.get();
    const qint32 status = Ttds_Note_Reply(
        *server, Ttds_Server_Command(link, Create_Table(layout, Ttds_Backend::Server).toLatin1()));
    if (status == Ttds_Ok || server->lost)
        return status;
    const Ttds_Server_Reply exists = Ttds_Server_Command(link, QByteArray("SELECT to_regclass('") +
                                                                   layout.table + "') IS NOT NULL");
    if (Ttds_Note_Reply(*server, exists) == Ttds_Ok && PQntuples(exists.result.get()) == 1 &&
        qstrcmp(PQgetvalue(exists.result.get(), 0, 0), "t") == 0)
        return Ttds_Ok;
    return status;
}

// What the database library connects to: an address, a socket folder or nothing goes as given; a
// name goes looked up, each of its addresses beside the name, which the server's messages use.
struct Server_Host {
    QByteArray host;
    QByteArray addresses;
};

std::optional<Server_Host> Server_Host_Of(const QString& address) {
    const QString name = address.trimmed();
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || !QHostAddress(name).isNull())
        return Server_Host{name.toUtf8(), {}};
    const QList<QHostAddress> found = Lookup_Host(name, Connect_Timeout_Sec * 1000);
    if (found.isEmpty())
        return std::nullopt;
    QByteArrayList hosts;
    QByteArrayList addresses;
    for (const QHostAddress& one : found) {
        hosts.append(name.toUtf8());
        addresses.append(one.toString().toLatin1());
    }
    return Server_Host{hosts.join(','), addresses.join(',')};
}

// The connection, non-blocking and set up, or the failure code of ttds_Connect.
qint32 Connect_Server(const QString& address, qint32 port, const QString& application,
                      const QString& user, const QString& password, Ttds_Pq_Connection& link) {
    const std::optional<Server_Host> host = Server_Host_Of(address);
    if (!host)
        return Ttds_Server_Unreachable;
    const QByteArray port_text = QByteArray::number(port);
    const QByteArray user_text = user.toUtf8();
    const QByteArray password_text = password.toUtf8();
    // A fallback name, so that PGAPPNAME can tell workstations apart on the server.
    const QByteArray application_text = application.toUtf8();
    const char* const keywords[] = {"host",
                                    "hostaddr",
                                    "port",
                                    "dbname",
                                    "user",
                                    "password",
                                    "connect_timeout",
                                    "fallback_application_name",
                                    "keepalives",
                                    "keepalives_idle",
                                    "keepalives_interval",
                                    "keepalives_count",
                                    "tcp_user_timeout",
                                    nullptr};
    const char* const values[] = {host->host.constData(),
                                  host->addresses.constData(),
                                  port_text.constData(),
                                  Server_Database,
                                  user_text.constData(),
                                  password_text.constData(),
                                  Connect_Timeout_Text.constData(),
                                  application_text.constData(),
                                  "1",
                                  Keepalive_Idle_Sec,
                                  Keepalive_Interval_Sec,
                                  Keepalive_Count,
                                  User_Timeout_MSec.constData(),
                                  nullptr};
    link.reset(PQconnectdbParams(keywords, values, 0));
    if (!link)
        return Ttds_Server_Unreachable;
    if (PQstatus(link.get()) != CONNECTION_OK) {
        // Only a server that answered can refuse: its refusals are FATAL messages.
        const bool answered = std::strstr(PQerrorMessage(link.get()), "FATAL") != nullptr;
        return answered ? Ttds_Login_Refused : Ttds_Server_Unreachable;
    }
    if (PQsetnonblocking(link.get(), 1) != 0)
        return Ttds_Server_Unreachable;
    for (const char* setting : Server_Settings) {
        if (Ttds_Server_Command(link.get(), setting).status != Ttds_Ok)
            return Ttds_Server_Unreachable;
    }
    return Ttds_Ok;
}

} // namespace

qint32 ttds_Connect(const QString& address, qint32 port, const QString& application,
                    const QString& user, const QString& password, qint32 reserved) {
    Q_UNUSED(reserved);
    static qint32 next_connection = 0;
    Ttds_Pq_Connection link;
    const qint32 failure = Connect_Server(address, port, application, user, password, link);
    if (failure != Ttds_Ok)
        return failure;
    const qint32 connection = ++next_connection;
    Ttds_Servers()[connection].link = std::move(link);
    return connection;
}

QString ttds_ErrorMessage(qint32 code) {
    for (const Message_Row& row : Messages) {
        if (row.code == code)
            return QString::fromUtf8(row.text);
    }
    return QStringLiteral("Unbekannter Fehler des Datenbankservers (%1).").arg(code);
}

void ttds_Disconnect(qint32 connection) {
    if (!Ttds_Find_Server(connection))
        return;
    ttds_CloseAll(connection);
    Ttds_Servers().erase(connection);
}

void ttds_Ping(qint32 connection) {
    Ttds_Server* server = Ttds_Find_Server(connection);
    if (!server || server->lost)
        return;
    Ttds_Note_Reply(*server, Ttds_Server_Command(server->link.get(), "SELECT 1"));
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
    const qint32 status =
        connection == 0 ? Open_Local(name, *layout, *file) : Open_Server(connection, *layout);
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
