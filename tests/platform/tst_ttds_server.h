#pragma once

// A schema of its own on the test record server (KORVEL_SERVER), so that test programs running
// at once never share tables. Record-manager connections made while it lives land in it
// (PGOPTIONS) and carry its name as application name (PGAPPNAME), which lets a test drop exactly
// its own sessions from outside. Child processes inherit both.

#include "platform/program_state.h"
#include "platform/ttds/ttds_server_address.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

class Server_Schema {
public:
    Server_Schema() {
        if (!configured())
            return;
        Init_Server_Address();
        static int made = 0;
        name = QStringLiteral("test_%1_%2").arg(QCoreApplication::applicationPid()).arg(++made);
        admin = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        admin.setHostName(Server_Address);
        admin.setPort(Server_Port);
        admin.setDatabaseName(QStringLiteral("korvel"));
        admin.setUserName(QStringLiteral("QMVX"));
        admin.setPassword(QStringLiteral("QMVX"));
        admin.setConnectOptions(QStringLiteral("application_name=korvel_test_admin"));
        if (!admin.open()) {
            error = admin.lastError().text();
            return;
        }
        if (!run(QStringLiteral("SET client_min_messages = warning")) ||
            !run(QStringLiteral("CREATE SCHEMA ") + name))
            return;
        qputenv("PGOPTIONS", ("-c search_path=" + name).toUtf8());
        qputenv("PGAPPNAME", name.toUtf8());
        ready = true;
    }
    ~Server_Schema() {
        if (ready) {
            qunsetenv("PGOPTIONS");
            qunsetenv("PGAPPNAME");
            run(QStringLiteral("DROP SCHEMA ") + name + QStringLiteral(" CASCADE"));
        }
        if (!name.isEmpty()) {
            admin.close();
            admin = QSqlDatabase();
            QSqlDatabase::removeDatabase(name);
        }
    }
    Server_Schema(const Server_Schema&) = delete;
    Server_Schema& operator=(const Server_Schema&) = delete;

    static bool configured() { return !qEnvironmentVariableIsEmpty("KORVEL_SERVER"); }

    bool run(const QString& text) {
        QSqlQuery query(admin);
        if (query.exec(text))
            return true;
        error = query.lastError().text();
        return false;
    }

    // Ends this schema's record-manager sessions from outside, as an administrator or a
    // network failure would; the number ended.
    int terminate_sessions() {
        QSqlQuery query(admin);
        query.exec(QStringLiteral("SELECT count(pg_terminate_backend(pid)) FROM pg_stat_activity "
                                  "WHERE application_name = '%1'")
                       .arg(name));
        return query.next() ? query.value(0).toInt() : -1;
    }

    QString name;
    QString error;
    bool ready = false;
    QSqlDatabase admin; // the test's own connection, in no schema of ours
};

// Skips without a test server, fails when it is configured but unusable.
#define SERVER_OR_SKIP(schema)                                                                     \
    do {                                                                                           \
        if (!Server_Schema::configured())                                                          \
            QSKIP("KORVEL_SERVER is not set");                                                     \
        QVERIFY2((schema).ready, qPrintable((schema).error));                                      \
    } while (false)
