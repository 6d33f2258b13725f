#include "support/pty_pair.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QThread>

Pty_Pair::Pty_Pair() {
    if (!dir.isValid()) {
        problem = QStringLiteral("no temporary folder");
        return;
    }
    const QString end = QStringLiteral("pty,raw,echo=0,link=");
    socat.setProcessChannelMode(QProcess::MergedChannels);
    socat.start(QStringLiteral("socat"),
                {QStringLiteral("-d"), QStringLiteral("-d"), end + a(), end + b()});
    if (!socat.waitForStarted()) {
        problem = QStringLiteral("socat: ") + socat.errorString();
        return;
    }
    // Generous: under the sanitizers a loaded machine starts socat slowly.
    const QDeadlineTimer deadline(10000);
    while (!(QFileInfo::exists(a()) && QFileInfo::exists(b()))) {
        if (deadline.hasExpired() || socat.waitForFinished(0)) {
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
