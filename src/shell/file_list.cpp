#include "shell/file_list.h"

#include "platform/drives.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Only * and ? are wildcards here, as in the platform's own listing: a bracket is a plain
// character, which the name filters need written as a one-character set.
QString Name_Filter(QString pattern) {
    if (pattern == QLatin1String("*.*"))
        return QStringLiteral("*"); // names without a dot too
    return pattern.replace(QLatin1Char('['), QStringLiteral("[[]"));
}

} // namespace

void Get_File_List(const QString& pattern, QStringList& names, qint32& count) {
    count = 0;
    if (pattern.isEmpty() || pattern.contains(QChar(u'\0')))
        return;
    QString folder;
    QString filter;
    const QChar last = pattern.back();
    if (last == QLatin1Char(':') || last == QLatin1Char('\\') || last == QLatin1Char('/')) {
        folder = Native_Path(pattern);
        filter = QStringLiteral("*");
    } else {
        const QString native = Native_Path(pattern);
        const qsizetype cut =
            qMax(native.lastIndexOf(QLatin1Char('/')), native.lastIndexOf(QLatin1Char('\\')));
        folder = cut < 0 ? QStringLiteral(".") : native.left(cut + 1);
        filter = Name_Filter(native.mid(cut + 1));
    }
    // Without QDir::Hidden and QDir::System those are left out; the filters ignore case. One
    // filter in a list: a text would be split at its blanks.
    QDir dir(folder);
    dir.setNameFilters({filter});
    dir.setFilter(QDir::Files | QDir::NoDotAndDotDot);
    dir.setSorting(QDir::NoSort);
    const QFileInfoList entries = dir.entryInfoList();
    for (const QFileInfo& entry : entries) {
        ++count;
        if (names.size() < count + 1)
            names.resize(count + 1);
        names[count] = entry.fileName();
    }
}
