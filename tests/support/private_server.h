#pragma once

// A PostgreSQL cluster of a test's own, in a folder of its own and driven through the project's
// record-server script (KORVEL_RECORD_SERVER_SCRIPT), so that freezing or stopping it stops no
// other test.

#include <QFile>
#include <QHostAddress>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>

class Private_Server {
public:
    Private_Server() {
        QTcpServer probe;
        if (probe.listen(QHostAddress::LocalHost))
            port = probe.serverPort();
        probe.close();
        started = port != 0 && folder.isValid() && run(QStringLiteral("start_record_server"));
    }
    ~Private_Server() {
        if (!started)
            return;
        // A test that failed while the server was frozen leaves it frozen.
        if (QFile::exists(folder.filePath(QStringLiteral("postmaster.pid"))))
            run(QStringLiteral("thaw_record_server"));
        run(QStringLiteral("stop_record_server"));
    }
    Private_Server(const Private_Server&) = delete;
    Private_Server& operator=(const Private_Server&) = delete;

    QString address() const { return QStringLiteral("127.0.0.1:%1").arg(port); }

    // One function of the script with the folder and the port.
    bool run(const QString& function) const {
        QProcess shell;
        shell.setProcessChannelMode(QProcess::ForwardedChannels);
        shell.start(QStringLiteral("bash"),
                    {QStringLiteral("-c"),
                     QStringLiteral("source \"$0\" && %1 \"$1\" \"$2\"").arg(function),
                     qEnvironmentVariable("KORVEL_RECORD_SERVER_SCRIPT"), folder.path(),
                     QString::number(port)});
        return shell.waitForFinished(-1) && shell.exitStatus() == QProcess::NormalExit &&
               shell.exitCode() == 0;
    }

    QTemporaryDir folder;
    quint16 port = 0;
    bool started = false;
};
