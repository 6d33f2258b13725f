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
        if (matching && !QFileInfo::exists(folder + QLatin1Char('/') + part)) {
            const QStringList entries = QDir(folder).entryList(
                QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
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

bool Folder_Ignores_Case(const QString& folder) {
    Q_UNUSED(folder);
    return true;
}
#else
namespace {

constexpr int Most_Link_Steps = 40; // as the kernel follows them

// The entry itself, not where a symbolic link leads: two names of one link are one entry.
bool Same_Entry(const QString& a, const QString& b) {
    struct stat first {};
    struct stat second {};
    return ::lstat(QFile::encodeName(a).constData(), &first) == 0 &&
           ::lstat(QFile::encodeName(b).constData(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

QString Case_Swapped(const QString& name) {
    QString swapped = name;
    for (QChar& c : swapped)
        c = c.isUpper() ? c.toLower() : c.toUpper();
    return swapped;
}

} // namespace

QString Link_End(const QString& start) {
    QString path = start;
    for (int step = 0; step < Most_Link_Steps; ++step) {
        const QByteArray name = QFile::encodeName(path);
        struct stat status {};
        if (::lstat(name.constData(), &status) != 0 || !S_ISLNK(status.st_mode))
            return path;
        char target[PATH_MAX];
        const ssize_t size = ::readlink(name.constData(), target, sizeof target);
        if (size <= 0)
            return path;
        const QString next = QFile::decodeName(QByteArray(target, size));
        path = QDir::isAbsolutePath(next) ? next : QFileInfo(path).path() + QLatin1Char('/') + next;
    }
    return path;
}

bool Folder_Ignores_Case(const QString& folder) {
    const QDir dir(folder);
    const QStringList names = dir.entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QString& name : names) {
        const QString swapped = Case_Swapped(name);
        if (swapped == name)
            continue;
        // Two entries whose names differ in case alone, even two links of one file, tell case
        // apart.
        return !names.contains(swapped) && Same_Entry(dir.filePath(name), dir.filePath(swapped));
    }
    return false;
}
#endif
