// The record manager against plain SQLite and plain libpq doing the same work on 1,000 station
// records: GetEqual, durable single-record Update and Insert, reading all records, and the station
// name list (plain SQLite's from the records and from the key column alone). The server part runs
// when KORVEL_SERVER names a record server; it works in schemas of its own, dropped at the end.
#include "platform/named_mutex.h"
#include "platform/program_state.h"
#include "platform/ttds/ttds.h"
#include "platform/ttds/ttds_layouts.h"
#include "platform/ttds/ttds_local_check.h"
#include "platform/ttds/ttds_server_address.h"
#include "records/record_lists.h"
#include "records/station_record.h"
#include "records/tdf_access.h"
#include "records/tdf_files.h"
#include "records/tdf_open.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <sqlite3.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

// Compares a record store reached through its own access layer with hand-written SQLite and libpq
// code that does the same reads and writes on equally shaped records. The stores are built and
// filled on first use, outside the timed loops, and live until the process ends. Lookups, updates
// and inserts run on one set of stores and the name lists on another, because the inserts would
// change the number of names. A table of entries ties each benchmark name to a store and a
// templated or plain loop, and is registered before main starts. Only one program store, local or
// server, is open at a time, so entries that need it select it first.
constexpr int Stations = 1000;
constexpr int Record_Length = sizeof(StationRecord);
constexpr int Key_Width = Station_Key_Size;

void Ensure_Application() {
    static int argc = 1;
    static char name[] = "bench_ttds";
    static char* argv[] = {name, nullptr};
    // Does nothing when an application already exists, so each store can call it. The arguments
    // are static because the application keeps references to them.
    if (!QCoreApplication::instance())
        new QCoreApplication(argc, argv); // lives to the end: Qt Sql needs it
}

// The number is padded with zeros to six digits and the whole with blanks to the key width: prefix
// "Station " and 7 give "Station 000007" and blanks. The zeros make byte order equal number order.
// Nothing is cut, so a number above 999999 would make the text longer.
QByteArray Key(const char* prefix, int number) {
    return (QByteArray(prefix) + QByteArray::number(number).rightJustified(6, '0'))
        .leftJustified(Key_Width, ' ');
}

// The record starts with its own key, and the fill character takes up the rest. Reads rely on this
// when they take the name or position from the first Key_Width bytes. The key must be exactly
// Key_Width long for the record to have its full length.
QByteArray Record(const QByteArray& key, char fill) {
    return key + QByteArray(Record_Length - Key_Width, fill);
}

// Reads exactly Key_Width bytes and looks for no terminator, so the pointer must have that many
// behind it. It serves both records and bare keys, as both begin with the name.
QString Trimmed_Name(const char* bytes) {
    return QString::fromLatin1(bytes, Key_Width).trimmed();
}

void Fail(const char* what) {
    throw std::runtime_error(what);
}

// ---- Plain SQLite ------------------------------------------------------------------------------

// The same file layout, pragmas and statements as the record manager, by the C API.
class Plain_Sqlite {
public:
    explicit Plain_Sqlite(const QString& path) {
        if (sqlite3_open_v2(path.toUtf8().constData(), &db,
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
            Fail("sqlite3_open_v2");
        // Waits up to 1000 ms for a lock held by another connection before giving up.
        sqlite3_busy_timeout(db, 1000);
        exec("PRAGMA journal_mode=WAL");
        // In WAL mode, FULL syncs the log at each commit, so every update or insert outside a
        // transaction pays for a durable write.
        exec("PRAGMA synchronous=FULL");
        // A negative size counts KiB instead of pages: 65536 KiB is 64 MiB.
        exec("PRAGMA cache_size=-65536");
        exec("CREATE TABLE IF NOT EXISTS dx_station (record_key BLOB PRIMARY KEY, "
             "record_data BLOB NOT NULL)");
        // The statements are prepared once here, so the timed calls only bind, step and reset.
        get = prepare("SELECT record_data FROM dx_station WHERE record_key = ?");
        update =
            prepare("UPDATE dx_station SET record_key = ?, record_data = ? WHERE record_key = ?");
        insert = prepare("INSERT INTO dx_station (record_key, record_data) VALUES (?, ?)");
        scan = prepare("SELECT record_data FROM dx_station ORDER BY record_key");
        key_scan = prepare("SELECT record_key FROM dx_station ORDER BY record_key");
    }
    ~Plain_Sqlite() {
        // SQLite refuses to close a connection that still has unfinalized statements, so they go
        // first.
        for (sqlite3_stmt* statement : {get, update, insert, scan, key_scan})
            sqlite3_finalize(statement);
        sqlite3_close(db);
    }
    Plain_Sqlite(const Plain_Sqlite&) = delete;
    Plain_Sqlite& operator=(const Plain_Sqlite&) = delete;

    void exec(const char* text) {
        if (sqlite3_exec(db, text, nullptr, nullptr, nullptr) != SQLITE_OK)
            Fail(text);
    }

    // The record copied out, and its key, as the record manager keeps the key as position.
    bool get_equal(const QByteArray& key, std::vector<char>& record, std::vector<char>& position) {
        // The key is bound without a copy, so it has to stay alive until the step is done. The old
        // binding stays in place after the reset and is replaced by the next call before it is
        // read.
        Bind(get, 1, key);
        const bool found = sqlite3_step(get) == SQLITE_ROW;
        if (found) {
            // The column's bytes belong to the statement and are valid only until the reset, so
            // the copy has to come first.
            Copy(get, 0, record);
            position.assign(record.begin(), record.begin() + Key_Width);
        }
        // The reset also ends the read transaction, which would otherwise stay open after the
        // single row was fetched.
        sqlite3_reset(get);
        return found;
    }

    bool update_record(const QByteArray& key, const QByteArray& record) {
        // The key goes in twice: as the new key at 1 and as the one searched for at 3. The record
        // is therefore rewritten in place under the same key.
        Bind(update, 1, key);
        Bind(update, 2, record);
        Bind(update, 3, key);
        // An update that matches no row also ends in SQLITE_DONE, so the change count tells
        // whether the record was there.
        const bool done = sqlite3_step(update) == SQLITE_DONE && sqlite3_changes(db) == 1;
        sqlite3_reset(update);
        return done;
    }

    bool insert_record(const QByteArray& key, const QByteArray& record) {
        Bind(insert, 1, key);
        Bind(insert, 2, record);
        // A key that already exists breaks the primary key, so the step does not end in
        // SQLITE_DONE and the result is false.
        const bool done = sqlite3_step(insert) == SQLITE_DONE;
        sqlite3_reset(insert);
        return done;
    }

    // The names from the records, or from the key column alone.
    QStringList names() { return Names_Of(scan); }
    QStringList key_names() { return Names_Of(key_scan); }

private:
    sqlite3_stmt* prepare(const char* text) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, text, -1, &statement, nullptr) != SQLITE_OK)
            Fail(text);
        return statement;
    }
    // Takes column 0 of either scan. Whole records and bare keys both begin with the name, so one
    // loop serves both.
    static QStringList Names_Of(sqlite3_stmt* statement) {
        QStringList names;
        while (sqlite3_step(statement) == SQLITE_ROW)
            names.append(Trimmed_Name(static_cast<const char*>(sqlite3_column_blob(statement, 0))));
        sqlite3_reset(statement);
        return names;
    }
    // SQLITE_STATIC makes SQLite use the caller's bytes directly. Pass only arrays that outlive
    // the step, not a temporary that ends with the bind.
    static void Bind(sqlite3_stmt* statement, int index, const QByteArray& bytes) {
        sqlite3_bind_blob(statement, index, bytes.constData(), static_cast<int>(bytes.size()),
                          SQLITE_STATIC);
    }
    static void Copy(sqlite3_stmt* statement, int column, std::vector<char>& to) {
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, column));
        to.assign(bytes, bytes + sqlite3_column_bytes(statement, column));
    }

    sqlite3* db = nullptr;
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* update = nullptr;
    sqlite3_stmt* insert = nullptr;
    sqlite3_stmt* scan = nullptr;
    sqlite3_stmt* key_scan = nullptr;
};

// ---- Plain libpq -------------------------------------------------------------------------------

// Prepared statements with binary parameters and results on a table of its own.
class Plain_Pq {
public:
    // Connects only, which is all that is needed to create and drop schemas. The other constructor
    // delegates to this one and then adds the table and its statements.
    explicit Plain_Pq(const QByteArray& conninfo) {
        conn = PQconnectdb(conninfo.constData());
        if (PQstatus(conn) != CONNECTION_OK)
            Fail(PQerrorMessage(conn));
    }
    // The table name is put into the text as it is, because a statement parameter cannot stand for
    // a table. The table lands in the schema that the connection's search path names.
    Plain_Pq(const QByteArray& conninfo, const char* table) : Plain_Pq(conninfo) {
        exec(QByteArray("CREATE TABLE IF NOT EXISTS ") + table +
             " (record_key bytea PRIMARY KEY, record_data bytea NOT NULL)");
        prepare("get", QByteArray("SELECT record_data FROM ") + table + " WHERE record_key = $1");
        prepare("update", QByteArray("UPDATE ") + table +
                              " SET record_key = $1, record_data = $2 WHERE record_key = $3");
        prepare("insert",
                QByteArray("INSERT INTO ") + table + " (record_key, record_data) VALUES ($1, $2)");
        prepare("keys", QByteArray("SELECT record_key FROM ") + table + " ORDER BY record_key");
    }
    ~Plain_Pq() { PQfinish(conn); }
    Plain_Pq(const Plain_Pq&) = delete;
    Plain_Pq& operator=(const Plain_Pq&) = delete;

    void exec(const QByteArray& text) {
        PGresult* result = PQexec(conn, text.constData());
        // The status is read before PQclear frees the result. Both statuses count as success, so
        // statements with and without rows can be run.
        const bool ok =
            PQresultStatus(result) == PGRES_COMMAND_OK || PQresultStatus(result) == PGRES_TUPLES_OK;
        PQclear(result);
        if (!ok)
            Fail(text.constData());
    }

    bool get_equal(const QByteArray& key, std::vector<char>& record, std::vector<char>& position) {
        PGresult* result = run("get", {key});
        // A failed query and a missing key both give false; the caller cannot tell them apart.
        const bool found = PQresultStatus(result) == PGRES_TUPLES_OK && PQntuples(result) == 1;
        if (found) {
            Copy(result, 0, record);
            position.assign(record.begin(), record.begin() + Key_Width);
        }
        PQclear(result);
        return found;
    }

    bool update_record(const QByteArray& key, const QByteArray& record) {
        return Changed(run("update", {key, record, key}));
    }

    bool insert_record(const QByteArray& key, const QByteArray& record) {
        return Changed(run("insert", {key, record}));
    }

    QStringList names() {
        // A failed query has no rows and so gives an empty list, which the benchmark's count check
        // then reports.
        PGresult* result = run("keys", {});
        QStringList names;
        for (int row = 0; row < PQntuples(result); ++row)
            names.append(Trimmed_Name(PQgetvalue(result, row, 0)));
        PQclear(result);
        return names;
    }

private:
    void prepare(const char* name, const QByteArray& text) {
        // No parameter types are given, so the server derives them from the columns they are
        // compared with or stored in.
        PGresult* result = PQprepare(conn, name, text.constData(), 0, nullptr);
        const bool ok = PQresultStatus(result) == PGRES_COMMAND_OK;
        PQclear(result);
        if (!ok)
            Fail(text.constData());
    }
    // Sends each parameter in binary form with its length, so zero bytes in a record pass
    // unchanged and nothing is escaped. The pointers refer to the caller's arrays, which live
    // until this blocking call returns. The caller owns the result and has to clear it.
    PGresult* run(const char* name, std::initializer_list<QByteArray> params) {
        std::vector<const char*> values;
        std::vector<int> lengths;
        std::vector<int> formats;
        for (const QByteArray& param : params) {
            values.push_back(param.constData());
            lengths.push_back(static_cast<int>(param.size()));
            formats.push_back(1);
        }
        return PQexecPrepared(conn, name, static_cast<int>(values.size()), values.data(),
                              lengths.data(), formats.data(), 1);
    }
    static void Copy(PGresult* result, int column, std::vector<char>& to) {
        const char* bytes = PQgetvalue(result, 0, column);
        to.assign(bytes, bytes + PQgetlength(result, 0, column));
    }
    // The affected row count comes as text, so it is compared with "1"; an update without a match
    // gives "0" and false. The result is cleared here, so the caller must not use it again.
    static bool Changed(PGresult* result) {
        const bool done = PQresultStatus(result) == PGRES_COMMAND_OK &&
                          std::strcmp(PQcmdTuples(result), "1") == 0;
        PQclear(result);
        return done;
    }

    PGconn* conn = nullptr;
};

// ---- The stores --------------------------------------------------------------------------------

void Fill_Ttds(qint32 file) {
    for (int i = 0; i < Stations; ++i) {
        if (ttds_Insert(file, Record(Key("Station ", i), 's')) != Ttds_Ok)
            Fail("ttds_Insert");
    }
}

// Works with both plain stores, as each has exec and insert_record. One transaction around all the
// inserts means the setup pays for one commit, not 1000.
template <typename Plain> void Fill_Plain(Plain& plain) {
    plain.exec("BEGIN");
    for (int i = 0; i < Stations; ++i) {
        const QByteArray key = Key("Station ", i);
        if (!plain.insert_record(key, Record(key, 's')))
            Fail("plain insert");
    }
    plain.exec("COMMIT");
}

// One program instance's data store, opened as the program opens it, in local or server mode.
class Program_Store {
public:
    // Keeps at most one program store open and returns at once when the wanted mode is already in
    // use, so benchmarks can call it before each run. The folder and options are then ignored, as
    // the comparison looks at the mode alone.
    static void Use(bool server, const QString& folder, const QByteArray& pgoptions) {
        static int current = -1;
        if (current == int(server))
            return;
        // The old store is closed before the mode, directory and options change, so the close
        // still runs with the settings it was opened with.
        if (current != -1)
            Close();
        if (!TTDS_Mutex)
            TTDS_Mutex = Create_Named_Mutex(
                QStringLiteral("TTDS_Mutex_bench_%1").arg(QCoreApplication::applicationPid()));
        Server_Mode = server ? 1 : 0;
        Data_Directory = folder + QLatin1Char('/');
        // libpq reads PGOPTIONS when it connects, so it has to be set before the open. In server
        // mode this carries the schema to work in.
        qputenv("PGOPTIONS", pgoptions);
        Init_TDF_Table();
        qint32 op = 0;
        qint32 err = 0;
        Open_Close_TDF(op, err);
        if (err != 0)
            Fail("Open_Close_TDF");
        current = int(server);
    }
    static void Close() {
        qint32 op = 1;
        qint32 err = 0;
        Open_Close_TDF(op, err);
    }
};

struct Local_Store {
    Local_Store() {
        Ensure_Application();
        if (!dir.isValid())
            Fail("temporary folder");
        // The name list works on a full data folder of its own.
        Program_Store::Use(false, list_dir.path(), QByteArray());
        // Four stores get the same 1000 records: the program's and a plain one in list_dir for the
        // name lists, and one of each in dir for single-record work.
        Fill_Ttds(TDF_Files[TDF_Station_Entry].File_Handle);
        Fill_Plain(plain_list);
        Fill_Ttds(open_file());
        Fill_Plain(plain);
    }
    // Opening the server's program store closes every local file: open it again then.
    qint32 open_file() {
        // The handle starts at 0, so the first call opens the file. Later calls return the same
        // handle unless its last result says that the connection is gone.
        if (file > 0 && ttds_Result(file) != Ttds_Not_Connected)
            return file;
        file = ttds_Open(0, dir.filePath(QStringLiteral("DX-STATION.TDF")), 1);
        if (file < 1)
            Fail("ttds_Open");
        return file;
    }
    // The folders are declared before the databases that lie in them. They are therefore created
    // first, and the databases are closed before the folders are removed.
    QTemporaryDir dir;
    QTemporaryDir list_dir;
    qint32 file = 0;
    Plain_Sqlite plain{dir.filePath(QStringLiteral("plain.db"))};
    Plain_Sqlite plain_list{list_dir.filePath(QStringLiteral("plain.db"))};
};

Local_Store& Local() {
    static Local_Store store;
    return store;
}

// The options value contains blanks and so stands in single quotes. The schema goes in unquoted
// and must have neither blanks nor quotes. Raising the message level keeps notices, such as those
// of a cascading drop, out of the output.
QByteArray Conninfo(const QByteArray& schema) {
    return QStringLiteral("host=%1 port=%2 dbname=korvel user=QMVX password=QMVX")
               .arg(Server_Address)
               .arg(Server_Port)
               .toUtf8() +
           " options='-c client_min_messages=warning -c search_path=" + schema + "'";
}

QByteArray Search_Path(const QByteArray& schema) {
    return "-c search_path=" + schema;
}

struct Server_Store {
    Server_Store() {
        Ensure_Application();
        Init_Server_Address();
        // The process id keeps runs at the same time apart: process 4711 works in bench_4711_m and
        // bench_4711_l.
        const QByteArray base = "bench_" + QByteArray::number(QCoreApplication::applicationPid());
        micro_schema = base + "_m";
        list_schema = base + "_l";
        // The schemas must exist before tables can be created in them, so they are made over a
        // connection of their own, which closes when the constructor ends.
        Plain_Pq admin(Conninfo("public"));
        admin.exec("CREATE SCHEMA " + micro_schema);
        admin.exec("CREATE SCHEMA " + list_schema);
        // The record manager's connection takes its schema from the environment. The plain
        // connections name their options in the connection string, which takes precedence over it.
        qputenv("PGOPTIONS", Search_Path(micro_schema));
        connection = ttds_Connect(Server_Address, Server_Port, QStringLiteral("KORVEL_Cmd"),
                                  QStringLiteral("QMVX"), QStringLiteral("QMVX"), 0);
        file = ttds_Open(connection, QStringLiteral("DX-STATION.TDF"), 1);
        if (connection < 1 || file < 1)
            Fail("ttds_Connect or ttds_Open");
        plain = std::make_unique<Plain_Pq>(Conninfo(micro_schema), "plain_station");
        plain_list = std::make_unique<Plain_Pq>(Conninfo(list_schema), "plain_station");
        Fill_Ttds(file);
        Fill_Plain(*plain);
        Fill_Plain(*plain_list);
        // This switches PGOPTIONS to the list schema, so it comes after the connection above was
        // made in the micro schema.
        Program_Store::Use(true, QString(), Search_Path(list_schema));
        Fill_Ttds(TDF_Files[TDF_Station_Entry].File_Handle);
    }
    ~Server_Store() {
        // The stores and connections are closed first, and then a new connection drops the schemas
        // with all tables in them.
        Program_Store::Close();
        ttds_Disconnect(connection);
        plain.reset();
        plain_list.reset();
        Plain_Pq admin(Conninfo("public"));
        admin.exec("DROP SCHEMA " + micro_schema + " CASCADE");
        admin.exec("DROP SCHEMA " + list_schema + " CASCADE");
    }
    QByteArray micro_schema;
    QByteArray list_schema;
    qint32 connection = 0;
    qint32 file = 0;
    std::unique_ptr<Plain_Pq> plain;
    std::unique_ptr<Plain_Pq> plain_list;
};

Server_Store& Server() {
    static Server_Store store;
    return store;
}

// ---- Benchmarks --------------------------------------------------------------------------------

void Ttds_GetEqual(benchmark::State& state, qint32 file) {
    int i = 0;
    for (auto _ : state) {
        // The counter runs through keys 0 to 999 and starts over, so each lookup finds a stored
        // record and asks for another one than the last. Building the key is part of the timed
        // work here and in Plain_GetEqual alike.
        const QByteArray record = ttds_GetEqual(file, 1, Key("Station ", i++ % Stations));
        if (ttds_Result(file) != Ttds_Ok)
            state.SkipWithError("not found");
        benchmark::DoNotOptimize(record.constData());
    }
    state.SetItemsProcessed(state.iterations());
}

template <typename Plain> void Plain_GetEqual(benchmark::State& state, Plain& plain) {
    // Both buffers are kept across passes, so after the first record their memory is reused.
    std::vector<char> record;
    std::vector<char> position;
    int i = 0;
    for (auto _ : state) {
        if (!plain.get_equal(Key("Station ", i++ % Stations), record, position))
            state.SkipWithError("not found");
        benchmark::DoNotOptimize(record.data());
    }
    state.SetItemsProcessed(state.iterations());
}

// The same record rewritten: each Update is one durable transaction.
void Ttds_Update(benchmark::State& state, qint32 file) {
    const QByteArray key = Key("Station ", 7);
    // The update call takes no key, so this read first places the file on the record to be
    // rewritten.
    ttds_GetEqual(file, 1, key);
    char fill = 'a';
    for (auto _ : state) {
        if (ttds_Update(file, Record(key, fill)) != Ttds_Ok)
            state.SkipWithError("ttds_Update");
        // Runs from a to z and starts over, so each write differs from the one before it. The key
        // part stays the same.
        fill = fill == 'z' ? 'a' : static_cast<char>(fill + 1);
    }
    state.SetItemsProcessed(state.iterations());
}

template <typename Plain> void Plain_Update(benchmark::State& state, Plain& plain) {
    // The same record and fill sequence as in Ttds_Update, but with the key passed on each call,
    // as there is no position to set beforehand.
    const QByteArray key = Key("Station ", 7);
    char fill = 'a';
    for (auto _ : state) {
        if (!plain.update_record(key, Record(key, fill)))
            state.SkipWithError("update");
        fill = fill == 'z' ? 'a' : static_cast<char>(fill + 1);
    }
    state.SetItemsProcessed(state.iterations());
}

void Ttds_Insert(benchmark::State& state, qint32 file) {
    // The library calls this function several times while it looks for an iteration count. The
    // counter goes on across those calls, as starting again at 0 would insert keys that already
    // exist.
    static int next = 0;
    for (auto _ : state) {
        if (ttds_Insert(file, Record(Key("Insert ", next++), 'i')) != Ttds_Ok)
            state.SkipWithError("ttds_Insert");
    }
    state.SetItemsProcessed(state.iterations());
}

template <typename Plain> void Plain_Insert(benchmark::State& state, Plain& plain) {
    // Each instantiation has its own counter, so SQLite and PostgreSQL both count from 0 in their
    // own table.
    static int next = 0;
    for (auto _ : state) {
        const QByteArray key = Key("Insert ", next++);
        if (!plain.insert_record(key, Record(key, 'i')))
            state.SkipWithError("insert");
    }
    state.SetItemsProcessed(state.iterations());
}

void Load_Stat_Array(benchmark::State& state) {
    QStringList names;
    for (auto _ : state) {
        qint32 count = 0;
        LoadStatArray(names, count);
        // The list works on the program's own store, which has only the filled records, so any
        // other count means a wrong store or an incomplete read.
        if (count != Stations)
            state.SkipWithError("wrong count");
    }
}

// The store sequence "read all": whole records, one read each, without the access operation.
void Ttds_Scan(benchmark::State& state, qint32 file) {
    // A blank sorts before the letters the station keys begin with, so the search for an all-blank
    // key lands on the first record.
    const QByteArray blanks(Key_Width, ' ');
    for (auto _ : state) {
        QStringList names;
        // Any result other than Ttds_Ok ends the loop, be it the end of the file or an error. The
        // count check below tells the two apart.
        for (QByteArray record = ttds_GetEqualOrGreater(file, 1, blanks);
             ttds_Result(file) == Ttds_Ok; record = ttds_GetNext(file))
            names.append(Trimmed_Name(record.constData()));
        if (names.size() != Stations)
            state.SkipWithError("wrong count");
    }
}

// On SQLite the names come from whole records, on PostgreSQL from the key column alone, depending
// on what names() of the store reads.
template <typename Plain> void Plain_Names(benchmark::State& state, Plain& plain) {
    for (auto _ : state) {
        const QStringList names = plain.names();
        if (names.size() != Stations)
            state.SkipWithError("wrong count");
    }
}

void Plain_Key_Names(benchmark::State& state, Plain_Sqlite& plain) {
    for (auto _ : state) {
        const QStringList names = plain.key_names();
        if (names.size() != Stations)
            state.SkipWithError("wrong count");
    }
}

// What opening a local file adds before it touches the file: is it ours, is it sound.
void Ttds_Open_Check(benchmark::State& state) {
    // Local() has already created and filled this file, so each pass checks an existing file of
    // full size.
    const QString path = Local().dir.filePath(QStringLiteral("DX-STATION.TDF"));
    const Ttds_Layout& layout = *Ttds_Layout_For(path);
    for (auto _ : state) {
        bool unmarked = true;
        if (Ttds_Check_Local_File(path, layout, unmarked) != Ttds_Ok)
            state.SkipWithError("refused");
    }
}

// Through the access operation: the lock, the dispatcher and the copy into the record.
void Tdf_Station_GetEqual(benchmark::State& state) {
    StationRecord station{};
    int i = 0;
    for (auto _ : state) {
        // Preset to a failure value on each pass, so a success from the pass before cannot be
        // mistaken for this one's.
        qint32 status = -1;
        TDF_Station(TDF_GetEqual, station, Key("Station ", i++ % Stations), status);
        if (status != 0)
            state.SkipWithError("not found");
    }
    state.SetItemsProcessed(state.iterations());
}

// The name list and the access operation need the program's store of that back end open. The
// server part runs after the local one: opening it closes every local file.
Local_Store& Local_Program() {
    // The store is built first because its folder is needed for the switch. When the local program
    // store is already in use, the switch costs nothing.
    Local_Store& store = Local();
    Program_Store::Use(false, store.list_dir.path(), QByteArray());
    return store;
}

Server_Store& Server_Program() {
    // The first call creates the schemas and fills them, before any timed loop starts. The options
    // repeat those of the constructor, so a later switch back would find the same schema.
    Server_Store& store = Server();
    Program_Store::Use(true, QString(), Search_Path(store.list_schema));
    return store;
}

using Run = void (*)(benchmark::State&);

// The name reads as back end, operation and variant, and Register picks the time unit from it. The
// function is a plain pointer, so the lambdas in the tables must not capture anything.
struct Entry {
    const char* name;
    Run run;
};

// The store is fetched in the argument, before the loop function starts, so building it is never
// timed. The single-record entries use the stores in dir, the name lists those in list_dir.
const Entry Local_Benchmarks[] = {
    {"SQLite/GetEqual/ttds", [](benchmark::State& s) { Ttds_GetEqual(s, Local().open_file()); }},
    {"SQLite/GetEqual/plain", [](benchmark::State& s) { Plain_GetEqual(s, Local().plain); }},
    {"SQLite/GetEqual/TDF_Station",
     [](benchmark::State& s) {
         Local_Program();
         Tdf_Station_GetEqual(s);
     }},
    {"SQLite/Update/ttds", [](benchmark::State& s) { Ttds_Update(s, Local().open_file()); }},
    {"SQLite/Update/plain", [](benchmark::State& s) { Plain_Update(s, Local().plain); }},
    {"SQLite/Insert/ttds", [](benchmark::State& s) { Ttds_Insert(s, Local().open_file()); }},
    {"SQLite/Insert/plain", [](benchmark::State& s) { Plain_Insert(s, Local().plain); }},
    {"SQLite/LoadStatArray/ttds",
     [](benchmark::State& s) {
         Local_Program();
         Load_Stat_Array(s);
     }},
    {"SQLite/LoadStatArray/plain", [](benchmark::State& s) { Plain_Names(s, Local().plain_list); }},
    {"SQLite/LoadStatArray/plain_keys_only",
     [](benchmark::State& s) { Plain_Key_Names(s, Local().plain_list); }},
    {"SQLite/OpenCheck/ttds", Ttds_Open_Check},
    {"SQLite/ReadAll/ttds",
     [](benchmark::State& s) {
         Local_Program();
         Ttds_Scan(s, TDF_Files[TDF_Station_Entry].File_Handle);
     }},
};

const Entry Server_Benchmarks[] = {
    {"PostgreSQL/GetEqual/ttds", [](benchmark::State& s) { Ttds_GetEqual(s, Server().file); }},
    {"PostgreSQL/GetEqual/plain", [](benchmark::State& s) { Plain_GetEqual(s, *Server().plain); }},
    {"PostgreSQL/Update/ttds", [](benchmark::State& s) { Ttds_Update(s, Server().file); }},
    {"PostgreSQL/Update/plain", [](benchmark::State& s) { Plain_Update(s, *Server().plain); }},
    {"PostgreSQL/Insert/ttds", [](benchmark::State& s) { Ttds_Insert(s, Server().file); }},
    {"PostgreSQL/Insert/plain", [](benchmark::State& s) { Plain_Insert(s, *Server().plain); }},
    {"PostgreSQL/LoadStatArray/ttds",
     [](benchmark::State& s) {
         Server_Program();
         Load_Stat_Array(s);
     }},
    {"PostgreSQL/LoadStatArray/plain",
     [](benchmark::State& s) { Plain_Names(s, *Server().plain_list); }},
};

// Wall time: a durable write waits for the disk, not the processor.
void Register(const Entry& entry) {
    auto* benchmark = benchmark::RegisterBenchmark(entry.name, entry.run)->UseRealTime();
    // Entries that handle a whole file are shown in milliseconds, the others in the library's
    // default of nanoseconds. The choice hangs on the name, so renaming an entry can change its
    // unit.
    if (std::strstr(entry.name, "LoadStatArray") || std::strstr(entry.name, "ReadAll") ||
        std::strstr(entry.name, "OpenCheck"))
        benchmark->Unit(benchmark::kMillisecond);
}

// Runs while the program's statics are initialized, so the entries are known before main. Only
// function pointers are stored here, and no store is opened until its benchmark runs. The local
// entries are registered first, which gives the order the stores count on.
const bool registered = [] {
    for (const Entry& entry : Local_Benchmarks)
        Register(entry);
    // Without the variable the server entries are not registered at all, so a local run never
    // tries to connect.
    if (!qEnvironmentVariableIsEmpty("KORVEL_SERVER")) {
        for (const Entry& entry : Server_Benchmarks)
            Register(entry);
    }
    return true;
}();

} // namespace
