#pragma once

// A data store as one program instance has it, for the data-store tests.

#include "platform/cp1252.h"
#include "platform/named_mutex.h"
#include "platform/program_state.h"
#include "records/station_record.h"
#include "records/tdf_access.h"
#include "records/tdf_files.h"
#include "records/tdf_open.h"

#include "platform/tst_ttds_server.h"

#include <QTemporaryDir>
#include <QtTest>

#include <cstring>
#include <optional>

inline QByteArray Key(const QString& name, int width = Station_Key_Size) {
    return To_Cp1252(name).leftJustified(width, ' ');
}

inline StationRecord Station(const QString& name, char fill) {
    StationRecord station;
    std::memset(&station, fill, sizeof station);
    Put_Text(station.Stationsname, name);
    return station;
}

inline QByteArray Bytes(const StationRecord& station) {
    return QByteArray(reinterpret_cast<const char*>(&station), sizeof station);
}

// The save sequence of every editor: find, then update or insert.
inline qint32 Save(StationRecord& station) {
    StationRecord scratch{};
    qint32 status = -1;
    const QByteArray key(station.Stationsname, Station_Key_Size);
    TDF_Station(TDF_GetEqual, scratch, key, status);
    TDF_Station(status == 0 ? TDF_Update : TDF_Insert, station, key, status);
    return status;
}

// Alpha and Beta stored and Beta found, as a save or an erase finds its record before it changes
// it. Beta is not the first record: a change on a wrong position would hit Alpha.
struct Beta_Found {
    StationRecord alpha = Station(QStringLiteral("Alpha"), 'a');
    StationRecord beta = Station(QStringLiteral("Beta"), 'b');
    QByteArray key = Key(QStringLiteral("Beta"));

    bool ready() {
        if (Save(alpha) != 0 || Save(beta) != 0)
            return false;
        StationRecord found{};
        qint32 status = -1;
        TDF_Station(TDF_GetEqual, found, key, status);
        return status == 0;
    }
};

inline QString Path(const QString& file) {
    return Data_Directory + file;
}

// The program-wide state of one program instance: the data folder (or the test server), the
// mutex and the three files. A test's store has a folder, a mutex and a server schema of its
// own; a child process's store uses its parent's (the schema through the inherited PGOPTIONS)
// and makes no folder, which a killed child would leave behind.
class Data_Store {
public:
    explicit Data_Store(bool server) : server(server) {
        static int made = 0;
        if (server)
            schema.emplace();
        dir.emplace();
        set_up(dir->path(), QStringLiteral("TTDS_Mutex_test_%1_%2")
                                .arg(QCoreApplication::applicationPid())
                                .arg(++made));
    }
    Data_Store(bool server, const QString& folder, const QString& mutex) : server(server) {
        set_up(folder, mutex);
    }
    ~Data_Store() {
        qint32 op = 1;
        qint32 err = 0;
        Open_Close_TDF(op, err);
        // Taken first where it is free, so that the close also takes away a lock file that a
        // killed child left marked as held.
        Wait_Named_Mutex(TTDS_Mutex, 0);
        Close_Named_Mutex(TTDS_Mutex);
        TTDS_Mutex = 0;
        Server_Mode = 0;
        Debug_Mode = 0;
        TTDS_Connection = 0;
        TTDS_Quiet = 0;
        TDF_Waits = TDF_Timing();
    }
    Data_Store(const Data_Store&) = delete;
    Data_Store& operator=(const Data_Store&) = delete;

    bool open() {
        Init_TDF_Table();
        qint32 op = 0;
        qint32 err = -1;
        Open_Close_TDF(op, err);
        return err == 0 && op == 0;
    }

    const bool server;
    std::optional<Server_Schema> schema;
    std::optional<QTemporaryDir> dir;
    QString mutex_name;

private:
    void set_up(const QString& folder, const QString& mutex) {
        mutex_name = mutex;
        Server_Mode = server ? 1 : 0;
        Data_Directory = folder + QLatin1Char('/');
        TTDS_Mutex = Create_Named_Mutex(mutex_name);
        TTDS_Connection = 0;
        TTDS_Quiet = 0;
        Debug_Mode = 0;
    }
};

#define OPEN_STORE(store)                                                                          \
    do {                                                                                           \
        if ((store).server)                                                                        \
            SERVER_OR_SKIP(*(store).schema);                                                       \
        QVERIFY((store).open());                                                                   \
    } while (false)

inline void Backends() {
    QTest::addColumn<bool>("server");
    QTest::newRow("local") << false;
    QTest::newRow("server") << true;
}
