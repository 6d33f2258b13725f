/*
 * Makes a small FAT image in a temporary folder, mounts it through FUSE or the kernel's loop
 * device, and unmounts it when the object goes. The constructor runs as a chain: checks of the
 * machine, the mount point, the image, the mount tool, then a look at whether something was
 * mounted. The first trouble fills reason, and each later step runs only while reason is empty.
 * folder is set last, so a non-empty folder means a working mount, and the destructor relies on
 * that.
 */
#include "support/fat_mount.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#ifdef Q_OS_LINUX
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

constexpr int Tool_Wait_MSec = 30000;
// mkfs.fat counts in blocks of 1024 bytes, so this is an image of 2 MiB.
constexpr char Image_Size_KB[] = "2048";

// Where a user's search path leaves out the system's tools.
QStringList System_Folders() {
    return {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin"), QStringLiteral("/usr/bin"),
            QStringLiteral("/bin")};
}

} // namespace

// What the tool says goes to files, never to pipes: fusefat goes on talking after it has left its
// mount behind, where a closed pipe would end it.
QString Run_Mount_Tool(const QString& tool, const QStringList& arguments, const QString& log) {
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(log);
    process.start(tool, arguments);
    // Also false when the tool could not be started, which therefore gives the same answer. The
    // second wait lets the killed process end before its QProcess is destroyed.
    if (!process.waitForFinished(Tool_Wait_MSec)) {
        process.kill();
        process.waitForFinished();
        return tool + QStringLiteral(" did not end");
    }
    // An exit code means something only after a normal exit, so a tool ended by a signal counts as
    // trouble whatever its code.
    if (process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
        return {};
    // Each start empties the log first, so it holds the words of this run alone.
    QFile said(log);
    return tool + QStringLiteral(": ") +
           (said.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(said.readAll()).trimmed()
                                           : QStringLiteral("failed"));
}

QString Make_Fat_Image(const QString& image, const QString& log) {
    const QString mkfs =
        QStandardPaths::findExecutable(QStringLiteral("mkfs.fat"), System_Folders());
    if (mkfs.isEmpty())
        return QStringLiteral("mkfs.fat is not installed (scripts/setup)");
    // With -C the tool creates the image file itself, at the size given last.
    return Run_Mount_Tool(mkfs, {QStringLiteral("-C"), image, QLatin1String(Image_Size_KB)}, log);
}

bool Mounted(const QString& folder, const QString& parent) {
#ifdef Q_OS_LINUX
    struct stat inner {};
    struct stat outer {};
    // A mounted file system has a device number of its own, while a plain folder shares its
    // parent's. A folder that cannot be read counts as not mounted.
    return ::stat(QFile::encodeName(folder).constData(), &inner) == 0 &&
           ::stat(QFile::encodeName(parent).constData(), &outer) == 0 &&
           inner.st_dev != outer.st_dev;
#else
    Q_UNUSED(folder);
    Q_UNUSED(parent);
    return false;
#endif
}

Fat_Mount::Fat_Mount(Fat_Mounter mounter) : mounter(mounter) {
#ifndef Q_OS_LINUX
    reason = QStringLiteral("a FAT disk is only mounted on Linux here");
#else
    const QString tool = Mount_Tool();
    // Only the first check that fails is reported; the tool comes after the machine's own limits,
    // so nobody is told to install a tool that could not work here.
    if (mounter == Fat_Mounter::Fuse && !QFileInfo::exists(QStringLiteral("/dev/fuse")))
        reason = QStringLiteral("the machine has no /dev/fuse");
    else if (mounter == Fat_Mounter::Kernel && ::geteuid() != 0)
        reason = QStringLiteral("only root mounts a loop device");
    else if (mounter == Fat_Mounter::Kernel && !QFile::exists(QStringLiteral("/dev/loop-control")))
        reason = QStringLiteral("the machine has no loop devices");
    else if (tool.isEmpty())
        reason = QStringLiteral("its mount tool is not installed (scripts/setup)");
    else if (!dir.isValid())
        reason = QStringLiteral("no temporary folder");
    if (!reason.isEmpty())
        return;
    const QString image = dir.filePath(QStringLiteral("fat.img"));
    const QString mount = dir.filePath(QStringLiteral("mount"));
    // With -o loop, mount ties the image file to a free loop device by itself.
    const QStringList arguments =
        mounter == Fat_Mounter::Fuse
            ? QStringList{QStringLiteral("-o"), QStringLiteral("rw+"), image, mount}
            : QStringList{QStringLiteral("-t"),
                          QStringLiteral("vfat"),
                          QStringLiteral("-o"),
                          QStringLiteral("loop"),
                          image,
                          mount};
    if (!QDir().mkdir(mount))
        reason = QStringLiteral("no mount folder");
    else
        reason = Make_Fat_Image(image, Log());
    // The tool's own answer, such as a vfat the kernel does not know, is the reason.
    if (reason.isEmpty())
        reason = Run_Mount_Tool(tool, arguments, Log());
    // A tool that ended well is not proof enough, so the mount point itself is looked at.
    if (reason.isEmpty() && !Mounted(mount, dir.path()))
        reason = tool + QStringLiteral(" mounted nothing");
    if (reason.isEmpty())
        folder = mount;
#endif
}

Fat_Mount::~Fat_Mount() {
    // This runs before the members are destroyed, so the mount is gone by the time dir removes the
    // temporary folder around it.
    if (!folder.isEmpty())
        Unmount();
}

QString Fat_Mount::Mount_Tool() const {
    // fusefat is looked for on the user's search path, mount only in the system's folders.
    if (mounter == Fat_Mounter::Fuse)
        return QStandardPaths::findExecutable(QStringLiteral("fusefat"));
    return QStandardPaths::findExecutable(QStringLiteral("mount"), System_Folders());
}

// Lazily where a file is still open: the folder goes with the temporary one either way, and a
// loop device with its mount.
void Fat_Mount::Unmount() const {
    const bool fuse = mounter == Fat_Mounter::Fuse;
    const QString tool =
        fuse ? QStringLiteral("fusermount")
             : QStandardPaths::findExecutable(QStringLiteral("umount"), System_Folders());
    const QStringList plain =
        fuse ? QStringList{QStringLiteral("-u"), folder} : QStringList{folder};
    const QStringList lazy = fuse ? QStringList{QStringLiteral("-u"), QStringLiteral("-z"), folder}
                                  : QStringList{QStringLiteral("-l"), folder};
    // Any answer means the plain unmount failed, as it does while a file is open. The lazy one's
    // answer is dropped, since a destructor has nobody to tell.
    if (!Run_Mount_Tool(tool, plain, Log()).isEmpty())
        Run_Mount_Tool(tool, lazy, Log());
}
