#include "platform/paths.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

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
