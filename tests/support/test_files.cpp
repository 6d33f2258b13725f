/*
 * Handles whole files and byte images, and changes process-wide state for as long as an object
 * lives: the current directory, KORVEL_HOME and the file size limit. Each destructor puts back
 * what its constructor saved.
 */
#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <csignal>

#ifdef Q_OS_UNIX
#include <sys/resource.h>
#endif

QByteArray Read_File(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : Missing_File;
}

bool Write_File(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // QFile buffers, so the count from write() alone does not show that the bytes reached the
    // system; flush() brings a refused write to light.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size() && file.flush();
}

QString Bytes_Difference(const QByteArray& actual, const QByteArray& expected) {
    if (actual == expected)
        return {};
    const qsizetype common = std::min(actual.size(), expected.size());
    qsizetype at = 0;
    // "ab" against "abc" stops at offset 2, the shorter length, and reads "end, expected 0x63
    // (sizes 2 and 3)".
    while (at < common && actual[at] == expected[at])
        ++at;
    const auto byte = [at](const QByteArray& bytes) {
        return at < bytes.size()
                   ? QStringLiteral("0x%1").arg(uint(quint8(bytes[at])), 2, 16, QChar(u'0'))
                   : QStringLiteral("end");
    };
    return QStringLiteral("bytes differ at offset %1: %2, expected %3 (sizes %4 and %5)")
        .arg(at)
        .arg(byte(actual), byte(expected))
        .arg(actual.size())
        .arg(expected.size());
}

Work_Folder::Work_Folder() : home("KORVEL_HOME", dir.path()), before(QDir::currentPath()) {
    if (!dir.isValid() || !QDir::setCurrent(dir.path()))
        qFatal("no working folder");
}

// The body runs before the members go, so the process has left the folder by the time dir removes
// it.
Work_Folder::~Work_Folder() {
    QDir::setCurrent(before);
}

#ifdef Q_OS_UNIX
File_Size_Limit::File_Size_Limit(qint64 limit) {
    rlimit now{};
    if (getrlimit(RLIMIT_FSIZE, &now) != 0)
        return;
    before_soft = now.rlim_cur;
    // Ignored before the limit drops: by default the signal ends the process, while ignored it
    // leaves write() to fail.
    before_handler = std::signal(SIGXFSZ, SIG_IGN);
    handler_changed = true;
    rlimit small = now;
    // Only the soft limit moves; lowering the hard one could not be undone without privileges.
    small.rlim_cur = static_cast<rlim_t>(limit);
    set = setrlimit(RLIMIT_FSIZE, &small) == 0;
}

File_Size_Limit::~File_Size_Limit() {
    if (set) {
        rlimit now{};
        getrlimit(RLIMIT_FSIZE, &now);
        now.rlim_cur = static_cast<rlim_t>(before_soft);
        setrlimit(RLIMIT_FSIZE, &now);
    }
    if (handler_changed)
        std::signal(SIGXFSZ, before_handler);
}
#else
File_Size_Limit::File_Size_Limit(qint64) {}
File_Size_Limit::~File_Size_Limit() {}
#endif
