#pragma once

// SQLite files as other programs, older versions of ours and damage leave them, for the tests of
// opening local data files.

#include "platform/data_file_names.h"
#include "support/test_files.h"

#include <QByteArray>
#include <QFile>
#include <QStringList>

#include <sqlite3.h>

// Runs the statements on the file (made when missing) and closes it.
inline bool Sqlite_Exec(const QString& path, const QStringList& statements) {
    sqlite3* database = nullptr;
    bool done = sqlite3_open(path.toUtf8().constData(), &database) == SQLITE_OK;
    for (const QString& text : statements) {
        if (done)
            done = sqlite3_exec(database, text.toUtf8().constData(), nullptr, nullptr, nullptr) ==
                   SQLITE_OK;
    }
    sqlite3_close(database);
    return done;
}

// One value of a read-only query, "" when there is none.
inline QByteArray Sqlite_Value(const QString& path, const char* text) {
    sqlite3* database = nullptr;
    sqlite3_stmt* statement = nullptr;
    QByteArray value;
    if (sqlite3_open_v2(path.toUtf8().constData(), &database, SQLITE_OPEN_READONLY, nullptr) ==
            SQLITE_OK &&
        sqlite3_prepare_v2(database, text, -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
        value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    sqlite3_finalize(statement);
    sqlite3_close(database);
    return value;
}

// Pages counted from 1, as SQLite counts them.
inline bool Zero_Pages(const QString& path, int first, int count, int page_size = 4096) {
    QFile file(path);
    return file.open(QIODevice::ReadWrite) && file.seek(qint64(first - 1) * page_size) &&
           file.write(QByteArray(count * page_size, '\0')) == count * page_size;
}

// The journal and log files SQLite keeps beside a database.
inline QStringList Side_Files(const QString& path) {
    QStringList found;
    for (const char* suffix : Side_File_Endings) {
        if (QFile::exists(path + QLatin1String(suffix)))
            found.append(QLatin1String(suffix));
    }
    return found;
}
