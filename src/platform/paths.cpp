/*
 * Finds files whose names differ in case, follows symbolic links, and tells files apart by
 * identity instead of by name. On Windows the path text itself serves for most answers; elsewhere
 * they come from directory listings, stat, lstat and readlink. Nothing is kept between calls, so
 * an answer holds only for the disk as it was at that moment.
 */
#include "platform/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

#ifndef Q_OS_WIN
#include <climits>
#include <sys/stat.h>
#include <unistd.h>
#endif

QString Resolve_Case(const QString& path) {
#ifdef Q_OS_WIN
    return path; // the file system ignores case itself
#else
    if (path.isEmpty() || QFileInfo::exists(path))
        return path;
    const QString clean = QDir::cleanPath(path);
    const bool absolute = QDir::isAbsolutePath(clean);
    const QStringList parts = clean.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString resolved = absolute ? QDir(clean).rootPath() : QString();
    bool matching = true;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        QString part = parts[i];
        const QString folder = resolved.isEmpty() ? QStringLiteral(".") : resolved;
        // Once a part matches nothing, the rest is appended unchecked, since no folder is left to
        // list. With "/data/foo/bar.txt" on disk, "/data/FOO/Bar.TXT" becomes "/data/foo/bar.txt",
        // while "/data/Nix/Bar.TXT" stays as written.
        if (matching && !QFileInfo::exists(folder + QLatin1Char('/') + part)) {
            const QStringList entries = QDir(folder).entryList(
                QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
            // The listing is sorted by name, so the pick among entries that differ only in case
            // does not hang on the directory's own order.
            const auto it = std::find_if(entries.begin(), entries.end(), [&](const QString& e) {
                return e.compare(part, Qt::CaseInsensitive) == 0;
            });
            if (it != entries.end())
                part = *it;
            else
                matching = false;
        }
        if (!resolved.isEmpty() && !resolved.endsWith(QLatin1Char('/')))
            resolved += QLatin1Char('/');
        resolved += part;
    }
    return resolved;
#endif
}

#ifdef Q_OS_WIN
QString Link_End(const QString& path) {
    return path;
}
#else
namespace {

// Bounds the walk when links point at each other; Link_End then returns the path it had reached.
constexpr int Most_Link_Steps = 40; // as the kernel follows them

} // namespace

QString Link_End(const QString& start) {
    QString path = start;
    for (int step = 0; step < Most_Link_Steps; ++step) {
        const QByteArray name = QFile::encodeName(path);
        struct stat status {};
        // lstat looks at the link itself, so a link to a missing file still yields the name it
        // points to.
        if (::lstat(name.constData(), &status) != 0 || !S_ISLNK(status.st_mode))
            return path;
        char target[PATH_MAX];
        const ssize_t size = ::readlink(name.constData(), target, sizeof target);
        if (size <= 0)
            return path;
        // readlink writes no closing zero, so the size marks the end.
        const QString next = QFile::decodeName(QByteArray(target, size));
        // A relative target counts from the link's folder: "/a/b/link" holding "../c" gives
        // "/a/b/../c".
        path = QDir::isAbsolutePath(next) ? next : QFileInfo(path).path() + QLatin1Char('/') + next;
    }
    return path;
}
#endif

#ifdef Q_OS_WIN
std::optional<File_Id> File_Id_Of(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists())
        return std::nullopt;
    return QDir::cleanPath(info.absoluteFilePath()).toCaseFolded();
}

bool Has_Hard_Links(const QString& path) {
    return QFileInfo::exists(path);
}
#else
std::optional<File_Id> File_Id_Of(const QString& path) {
    struct stat status {};
    // stat follows symbolic links, so a link and its target give the same id.
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    return File_Id{quint64(status.st_dev), quint64(status.st_ino)};
}

bool Has_Hard_Links(const QString& path) {
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 && status.st_nlink > 1;
}
#endif
