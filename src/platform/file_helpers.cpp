/*
 * Answers existence questions by listing one folder and testing its entries against a wildcard
 * pattern, stopping at the first one that counts. Both existence calls share that search and
 * differ only in whether a folder is a hit. The drive letters come from the drive table instead,
 * in the table's order.
 */
#include "platform/file_helpers.h"

#include "platform/drives.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Only * and ? are special, as in the platform's own listing; brackets are plain characters.
bool Wildcard_Match(QStringView pattern, QStringView name) {
    qsizetype p = 0;
    qsizetype n = 0;
    qsizetype star = -1; // position after the last *, to retry from
    qsizetype resume = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == QLatin1Char('*')) {
            star = ++p;
            resume = n;
        } else if (p < pattern.size() && (pattern[p] == QLatin1Char('?') ||
                                          pattern[p].toCaseFolded() == name[n].toCaseFolded())) {
            ++p;
            ++n;
        } else if (star >= 0) {
            // The last * takes one more character and matching restarts behind it. With "*ab" and
            // "aab", b fails against the second a, so the * takes the first a and "ab" then fits
            // the rest.
            p = star;
            n = ++resume;
        } else {
            return false;
        }
    }
    // The name is used up here, so what is left of the pattern may only be stars, which also match
    // nothing.
    while (p < pattern.size() && pattern[p] == QLatin1Char('*'))
        ++p;
    return p == pattern.size();
}

qint32 Find_Entry(const QString& path, bool folders) {
    if (path.isEmpty())
        return 0;
    QString folder;
    QString pattern;
    const QChar last = path.back();
    if (last == QLatin1Char(':') || last == QLatin1Char('\\') || last == QLatin1Char('/')) {
        folder = Native_Path(path);
        pattern = QStringLiteral("*");
    } else {
        const QString native = Native_Path(path);
        const qsizetype cut =
            qMax(native.lastIndexOf(QLatin1Char('/')), native.lastIndexOf(QLatin1Char('\\')));
        // The separator stays with the folder, so a native "/a" is sought in "/" and not in an
        // empty path; a bare name is sought in the current folder.
        folder = cut < 0 ? QStringLiteral(".") : native.left(cut + 1);
        pattern = native.mid(cut + 1);
    }
    if (pattern == QStringLiteral("*.*"))
        pattern = QStringLiteral("*"); // also names without a dot, as the platform has it
    const QFileInfoList entries = QDir(folder).entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::NoSort);
    for (const QFileInfo& entry : entries) {
        if (entry.isHidden() || !Wildcard_Match(pattern, entry.fileName()))
            continue;
        // Anything neither file nor folder (socket, device, dead link) is a system entry.
        if (entry.isFile() || (folders && entry.isDir()))
            return 1;
    }
    return 0;
}

} // namespace

qint32 File_Exists(const QString& path) {
    return Find_Entry(path, false);
}

qint32 Dir_Exists(const QString& path) {
    return Find_Entry(path, true);
}

QString Get_USB_Drives() {
    QString letters;
    for (const Drive& drive : Drive_Table())
        letters += drive.letter;
    return letters;
}
