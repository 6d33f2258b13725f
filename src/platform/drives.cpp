/*
 * Builds the table of drive letters and uses it to turn paths written with letters and backslashes
 * into paths of this machine. Drive_Table takes the letters from the environment or from the
 * mounted removable volumes. Off Windows, Native_Path swaps a known letter for its root and hands
 * each result to Resolve_Case.
 */
#include "platform/drives.h"

#include "platform/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include <algorithm>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

bool Is_Letter(QChar c) {
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
           (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
}

QList<Drive> Drives_From(const QString& spec) {
    QList<Drive> drives;
    for (const QString& item : spec.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString entry = item.trimmed();
        // An entry needs a letter, the equals sign and at least one character of root.
        if (entry.size() < 3 || !Is_Letter(entry[0]) || entry[1] != QLatin1Char('='))
            continue;
        const QChar letter = entry[0].toUpper();
        // The first entry for a letter wins, whatever its case: "e=/a;E=/b" maps E to /a.
        const bool taken = std::any_of(drives.begin(), drives.end(),
                                       [&](const Drive& d) { return d.letter == letter; });
        if (!taken)
            drives.append({letter, entry.mid(2)});
    }
    return drives;
}

#ifndef Q_OS_WIN
bool Flag_File_Is_One(const QString& name) {
    QFile file(name);
    return file.open(QIODevice::ReadOnly) && file.readAll().trimmed() == "1";
}

// USB sticks often say "not removable" for the partition but do for the disk, and some say it
// for neither; the desktop then still mounts them under /media.
bool Is_Removable(const QStorageInfo& volume) {
    const QString root = volume.rootPath();
    if (root.startsWith(QStringLiteral("/media/")) ||
        root.startsWith(QStringLiteral("/run/media/")))
        return true;
    // The last part of the device path, such as sdb1 of /dev/sdb1, is its name under
    // /sys/class/block.
    const QString device = QFileInfo(QString::fromLocal8Bit(volume.device())).fileName();
    if (device.isEmpty())
        return false;
    const QFileInfo block(QStringLiteral("/sys/class/block/") + device);
    if (!block.exists())
        return false;
    if (Flag_File_Is_One(block.filePath() + QStringLiteral("/removable")))
        return true;
    // The entry under /sys/class/block is a link. Once resolved, a partition's folder lies inside
    // that of its disk, so the parent of .../sdb/sdb1 is .../sdb, which has the disk's own flag.
    const QString disk = QFileInfo(block.canonicalFilePath()).path();
    return Flag_File_Is_One(disk + QStringLiteral("/removable"));
}
#endif

QList<Drive> Removable_Drives() {
    QList<Drive> drives;
#ifdef Q_OS_WIN
    // Bit 0 stands for A, bit 1 for B and so on.
    const DWORD mask = GetLogicalDrives();
    for (int i = 0; i < 26; ++i) {
        if (!(mask & (1u << i)))
            continue;
        const QString root = QString(QChar('A' + i)) + QStringLiteral(":\\");
        if (GetDriveTypeW(reinterpret_cast<LPCWSTR>(root.utf16())) == DRIVE_REMOVABLE)
            drives.append({QChar('A' + i), QDir::fromNativeSeparators(root)});
    }
#else
    QStringList roots;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (volume.isValid() && volume.isReady() && Is_Removable(volume))
            roots.append(volume.rootPath());
    }
    // Sorting makes the letters independent of the order in which the system lists the mounts, and
    // a root that is mounted twice takes only one letter. A new mount that sorts earlier still
    // shifts the letters after it.
    roots.sort();
    roots.removeDuplicates();
    char letter = 'D';
    for (const QString& root : roots) {
        // D to Z gives 23 letters; further mounts get none.
        if (letter > 'Z')
            break;
        drives.append({QLatin1Char(letter++), root});
    }
#endif
    return drives;
}

} // namespace

QList<Drive> Drive_Table() {
    // A variable that is set but empty still counts as set: the table is then empty and removable
    // mounts are not searched.
    QList<Drive> drives = qEnvironmentVariableIsSet("KORVEL_DRIVES")
                              ? Drives_From(qEnvironmentVariable("KORVEL_DRIVES"))
                              : Removable_Drives();
    std::sort(drives.begin(), drives.end(),
              [](const Drive& a, const Drive& b) { return a.letter < b.letter; });
    return drives;
}

QString Native_Path(const QString& path) {
#ifdef Q_OS_WIN
    return path;
#else
    if (path.size() >= 2 && Is_Letter(path[0]) && path[1] == QLatin1Char(':')) {
        const QChar letter = path[0].toUpper();
        // The table is built anew for each path with a letter, so mounts that come and go are
        // noticed, at the cost of a search per call.
        const QList<Drive> drives = Drive_Table();
        const auto it = std::find_if(drives.begin(), drives.end(),
                                     [&](const Drive& d) { return d.letter == letter; });
        // A letter without a drive falls through, and the path keeps its letter and colon as plain
        // characters.
        if (it != drives.end()) {
            QString rest = path.mid(2);
            rest.replace(QLatin1Char('\\'), QLatin1Char('/'));
            // Leading slashes go so that the join below has just one: with E=/mnt/e,
            // "E:\KORVEL\X.CFG" becomes /mnt/e/KORVEL/X.CFG.
            while (rest.startsWith(QLatin1Char('/')))
                rest.remove(0, 1);
            QString result = it->root;
            // A bare "E:" gives the root as it stands, with no slash added.
            if (path.size() > 2 && !result.endsWith(QLatin1Char('/')))
                result += QLatin1Char('/');
            return Resolve_Case(result + rest);
        }
    }
    QString result = path;
    result.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return Resolve_Case(result);
#endif
}
