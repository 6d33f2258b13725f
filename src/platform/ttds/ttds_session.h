#pragma once

// What the record manager keeps between calls: the server connections and the open files with
// their current record and prepared statements. Internal to the ttds_* calls.

#include "platform/paths.h"
#include "platform/ttds/ttds.h"
#include "platform/ttds/ttds_server_call.h"
#include "platform/ttds/ttds_status.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <array>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <set>

struct sqlite3_stmt;

enum class Ttds_Statement {
    Get_Equal,
    Get_Greater,
    Get_Equal_Or_Greater,
    Get_Less,
    Get_Equal_Or_Less,
    Get_First,
    Get_Last,
    Insert,
    Update,
    Delete,
    Browse_First,
    Browse_Next,
    Count
};

struct Ttds_Server {
    Ttds_Pq_Connection link;
    bool lost = false;
    std::set<QByteArray> prepared; // statement names, one per table and statement
};

struct Ttds_Finalize {
    void operator()(sqlite3_stmt* statement) const;
};

// A prepared statement: native on a local file, where Qt's query layer would cost about half the
// read rate; on the server the name it was prepared under.
struct Ttds_Prepared {
    std::unique_ptr<sqlite3_stmt, Ttds_Finalize> native;
    QByteArray server_name;
};

struct Ttds_File {
    qint32 connection = 0; // 0 = local
    Ttds_Backend backend = Ttds_Backend::Local;
    QString database;          // Qt connection name of a local file
    QString path;              // local: as it was opened
    std::optional<File_Id> id; // local: as it was opened, should its name lead elsewhere later
    QString table;
    int key_width = 0;
    std::optional<QByteArray> position; // key of the current record
    qint32 result = 0;                  // of the last read
    bool browse_ready = false;
    QByteArray browse_last;  // last key a browse gave
    bool reads_held = false; // local: a read transaction of ttds_Begin_Reads is open
    std::array<Ttds_Prepared, static_cast<int>(Ttds_Statement::Count)> statements;
};

std::map<qint32, Ttds_Server>& Ttds_Servers();
std::map<qint32, std::unique_ptr<Ttds_File>>& Ttds_Files();

// A new Qt connection name of the record manager.
QString Ttds_Database_Name();

// The server connection, or nullptr.
Ttds_Server* Ttds_Find_Server(qint32 connection);
// The status of a call on the server connection; a lost connection is marked lost.
qint32 Ttds_Note_Reply(Ttds_Server& server, const Ttds_Server_Reply& reply);

// The open file of the handle, or nullptr.
Ttds_File* Ttds_Find_File(qint32 handle);
// False once its server connection is lost.
bool Ttds_Connected(const Ttds_File& file);

// The key as the file compares it: cut or blank-padded to its width.
QByteArray Ttds_Key(const Ttds_File& file, const QByteArray& key);

// One run of a statement: the rows of a read, or what a write changed. It stays open, and on a
// local file holds SQLite's read transaction, until finish().
class Ttds_Run {
public:
    qint32 status = Ttds_Ok;

    // To the next row; false after the last.
    bool next();
    QByteArray value(int column) const;
    int rows_affected() const;
    void finish();

private:
    friend Ttds_Run Ttds_Exec(Ttds_File&, Ttds_Statement, std::initializer_list<QVariant>);
    std::shared_ptr<PGresult> result; // server
    int result_row = -1;              // server: the row next() is on
    sqlite3_stmt* native = nullptr;
    bool row = false;  // native: the last step gave a row
    bool first = true; // native: Ttds_Exec took the first step, next() hands it out
};

// Runs one of the file's statements (prepared on first use) with the values bound in order.
// On failure the status, and a lost server connection is marked lost.
Ttds_Run Ttds_Exec(Ttds_File& file, Ttds_Statement statement,
                   std::initializer_list<QVariant> values);

// Opens or ends the read transaction that a local file's reads share; only one this call opened
// is ended, never another's.
void Ttds_Hold_Reads(Ttds_File& file, bool hold);

// Drops the file: its statements, and its local database.
void Ttds_Close_File(qint32 handle);
