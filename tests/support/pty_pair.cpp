/*
 * Runs socat as a child process that makes two linked pseudo-terminals in the temporary folder.
 * The constructor returns only once both links exist or with the reason in problem.
 */
#include "support/pty_pair.h"

#include <QFileInfo>
#include <QThread>

Pty_Pair::Pty_Pair() {
    if (!dir.isValid()) {
        problem = QStringLiteral("no temporary folder");
        return;
    }
    const QString end = QStringLiteral("pty,raw,echo=0,link=");
    // Merged, so that readAll() below also returns what socat wrote to standard error.
    socat.setProcessChannelMode(QProcess::MergedChannels);
    socat.start(QStringLiteral("socat"),
                {QStringLiteral("-d"), QStringLiteral("-d"), end + a(), end + b()});
    if (!socat.waitForStarted()) {
        problem = QStringLiteral("socat: ") + socat.errorString();
        return;
    }
    // However long a loaded machine takes: socat either makes them or ends.
    while (!(QFileInfo::exists(a()) && QFileInfo::exists(b()))) {
        // A zero timeout only polls, and lets QProcess notice the exit without an event loop.
        if (socat.waitForFinished(0)) {
            problem = QStringLiteral("socat made no pseudo-terminals: ") +
                      QString::fromLocal8Bit(socat.readAll());
            return;
        }
        QThread::msleep(10);
    }
    ready = true;
}

Pty_Pair::~Pty_Pair() {
    if (socat.state() != QProcess::NotRunning) {
        socat.kill();
        socat.waitForFinished();
    }
}
