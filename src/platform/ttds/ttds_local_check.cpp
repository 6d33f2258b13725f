#include "platform/ttds/ttds_local_check.h"

#include "platform/ttds/ttds.h"
#include "platform/ttds/ttds_status.h"

#include <QByteArrayList>
#include <QFileInfo>
#include <QUrl>

#include <sqlite3.h>

#include <memory>

namespace {

struct Close_Database {
    void operator()(sqlite3* database) const { sqlite3_close(database); }
};
using Database = std::unique_ptr<sqlite3, Close_Database>;

struct Finalize {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};

// Read-only. Without a write-ahead log beside it the file is read as it stands, so that no side
// files are left next to a file we refuse; with one the log counts too. The path goes without an
// authority, which SQLite refuses: "file:" and "//" before a rooted or network path.
QByteArray Uri_Of(const QString& path) {
    const bool log = QFileInfo::exists(path + QStringLiteral("-wal"));
    const QByteArray root = path.startsWith(QLatin1Char('/')) ? "//" : "";
    return "file:" + root + QUrl::toPercentEncoding(path, "/:") +
           (log ? "?mode=ro" : "?mode=ro&immutable=1");
}

// Each row's columns joined by a tab. A damaged file fails here as SQLite finds it.
int Rows(sqlite3* database, const char* text, QByteArrayList& rows) {
    rows.clear();
    sqlite3_stmt* raw = nullptr;
    int result = sqlite3_prepare_v2(database, text, -1, &raw, nullptr);
    const std::unique_ptr<sqlite3_stmt, Finalize> statement(raw);
    if (result != SQLITE_OK)
        return result;
    while ((result = sqlite3_step(raw)) == SQLITE_ROW) {
        QByteArrayList columns;
        for (int column = 0; column < sqlite3_column_count(raw); ++column)
            columns.append(reinterpret_cast<const char*>(sqlite3_column_text(raw, column)));
        rows.append(columns.join('\t'));
    }
    return result == SQLITE_DONE ? SQLITE_OK : result;
}

// The schema our files had before the marks: the one table, as the record manager creates it.
QByteArrayList Unmarked_Schema(const Ttds_Layout& layout) {
    const QByteArray table(layout.table);
    return {"index\tsqlite_autoindex_" + table + "_1\t",
            "table\t" + table + "\tCREATE TABLE " + Ttds_Table_Definition(layout, "BLOB").toUtf8()};
}

// Ttds_Ok for a file of ours or an empty one.
qint32 Identify(sqlite3* database, const Ttds_Layout& layout, bool& unmarked) {
    QByteArrayList id;
    QByteArrayList version;
    QByteArrayList schema;
    int result = Rows(database, "PRAGMA application_id", id);
    if (result == SQLITE_OK)
        result = Rows(database, "PRAGMA user_version", version);
    if (result == SQLITE_OK)
        result =
            Rows(database, "SELECT type, name, sql FROM sqlite_master ORDER BY type, name", schema);
    if (result != SQLITE_OK)
        return Ttds_Status_Of_Sqlite(result);
    const QByteArray ours = QByteArray::number(Ttds_Application_Id);
    if (id == QByteArrayList{ours})
        return version == QByteArrayList{QByteArray::number(Ttds_File_Format)} ? Ttds_Ok
                                                                               : Ttds_Not_Our_File;
    unmarked = true;
    const bool plain = id == QByteArrayList{"0"} && version == QByteArrayList{"0"};
    return plain && (schema.isEmpty() || schema == Unmarked_Schema(layout)) ? Ttds_Ok
                                                                            : Ttds_Not_Our_File;
}

} // namespace

qint32 Ttds_Check_Local_File(const QString& path, const Ttds_Layout& layout, bool& unmarked) {
    unmarked = !QFileInfo::exists(path);
    if (unmarked)
        return Ttds_Ok; // made on open
    sqlite3* raw = nullptr;
    const int opened = sqlite3_open_v2(Uri_Of(path).constData(), &raw,
                                       SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    const Database database(raw);
    if (opened != SQLITE_OK)
        return Ttds_Status_Of_Sqlite(opened);
    sqlite3_busy_timeout(raw, Ttds_Busy_Timeout_MSec);
    const qint32 identity = Identify(raw, layout, unmarked);
    if (identity != Ttds_Ok)
        return identity;
    QByteArrayList check;
    const int result = Rows(raw, "PRAGMA quick_check", check);
    if (result != SQLITE_OK)
        return Ttds_Status_Of_Sqlite(result);
    return check == QByteArrayList{"ok"} ? Ttds_Ok : Ttds_IO_Error;
}
