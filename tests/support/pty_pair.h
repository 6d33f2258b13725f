#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// Two pseudo-terminals joined by socat: bytes written to one end arrive at the other.
class Pty_Pair {
public:
    Pty_Pair();
    ~Pty_Pair();
    Pty_Pair(const Pty_Pair&) = delete;
    Pty_Pair& operator=(const Pty_Pair&) = delete;

    // False when socat did not start or its links did not appear; error() says why.
    bool ok() const { return ready; }
    QString error() const { return problem; }

    QString a() const { return dir.filePath(QStringLiteral("a")); }
    QString b() const { return dir.filePath(QStringLiteral("b")); }

private:
    QTemporaryDir dir;
    QProcess socat;
    bool ready = false;
    QString problem;
};
