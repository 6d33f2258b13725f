#include "support/fat_mount.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#ifdef Q_OS_LINUX
#include <sys/stat.h>
#endif

namespace {

constexpr int Tool_Wait_MSec = 30000;
constexpr char Image_Size_KB[] = "2048";

} // namespace

// What the tool says goes to files, never to pipes: fusefat goes on talking after it has left its
// mount behind, where a closed pipe would end it.
QString Run_Mount_Tool(const QString& tool, const QStringList& arguments, const QString& log) {
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(log);
    process.start(tool, arguments);
    if (!process.waitForFinished(Tool_Wait_MSec)) {
        process.kill();
        process.waitForFinished();
        return tool + QStringLiteral(" did not end");
    }
    if (process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
        return {};
    QFile said(log);
    return tool + QStringLiteral(": ") +
           (said.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(said.readAll()).trimmed()
                                           : QStringLiteral("failed"));
}

QString Make_Fat_Image(const QString& image, const QString& log) {
    // Where a user's search path leaves out the system's tools.
    const QString mkfs = QStandardPaths::findExecutable(
        QStringLiteral("mkfs.fat"),
        {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin"), QStringLiteral("/usr/bin")});
    if (mkfs.isEmpty())
        return QStringLiteral("mkfs.fat is not installed (scripts/setup)");
    return Run_Mount_Tool(mkfs, {QStringLiteral("-C"), image, QLatin1String(Image_Size_KB)}, log);
}

bool Mounted(const QString& folder, const QString& parent) {
#ifdef Q_OS_LINUX
    struct stat inner {};
    struct stat outer {};
    return ::stat(QFile::encodeName(folder).constData(), &inner) == 0 &&
           ::stat(QFile::encodeName(parent).constData(), &outer) == 0 &&
           inner.st_dev != outer.st_dev;
#else
    Q_UNUSED(folder);
    Q_UNUSED(parent);
    return false;
#endif
}

Fat_Mount::Fat_Mount() {
#ifndef Q_OS_LINUX
    reason = QStringLiteral("FUSE is only mounted on Linux here");
#else
    const QString fusefat = QStandardPaths::findExecutable(QStringLiteral("fusefat"));
    if (!QFileInfo::exists(QStringLiteral("/dev/fuse")))
        reason = QStringLiteral("the machine has no /dev/fuse");
    else if (fusefat.isEmpty())
        reason = QStringLiteral("fusefat is not installed (scripts/setup)");
    else if (!dir.isValid())
        reason = QStringLiteral("no temporary folder");
    if (!reason.isEmpty())
        return;
    const QString image = dir.filePath(QStringLiteral("fat.img"));
    const QString mount = dir.filePath(QStringLiteral("mount"));
    if (!QDir().mkdir(mount))
        reason = QStringLiteral("no mount folder");
    else
        reason = Make_Fat_Image(image, Log());
    if (reason.isEmpty())
        reason = Run_Mount_Tool(fusefat,
                                {QStringLiteral("-o"), QStringLiteral("rw+"), image, mount}, Log());
    if (reason.isEmpty() && !Mounted(mount, dir.path()))
        reason = QStringLiteral("fusefat mounted nothing");
    if (reason.isEmpty())
        folder = mount;
#endif
}

Fat_Mount::~Fat_Mount() {
    if (folder.isEmpty())
        return;
    // Lazily where a file is still open: the folder goes with the temporary one either way.
    if (!Run_Mount_Tool(QStringLiteral("fusermount"), {QStringLiteral("-u"), folder}, Log())
             .isEmpty())
        Run_Mount_Tool(QStringLiteral("fusermount"),
                       {QStringLiteral("-u"), QStringLiteral("-z"), folder}, Log());
}
