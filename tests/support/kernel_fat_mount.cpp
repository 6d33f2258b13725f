/*
 * Has the kernel mount a FAT image from a temporary folder for as long as the object lives. The
 * constructor checks the machine, then makes the image, mounts it and tests the result with the
 * helpers of fat_mount, whose empty answer means success. The first trouble stays in reason and
 * stops the later steps; folder is set only once the mount is seen, and it alone decides whether
 * the destructor unmounts.
 */
#include "support/kernel_fat_mount.h"

#include "support/fat_mount.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#ifdef Q_OS_LINUX
#include <unistd.h>
#endif

namespace {

#ifdef Q_OS_LINUX
QString System_Tool(const QString& name) {
    // Only these folders are searched, whatever the user's search path holds.
    return QStandardPaths::findExecutable(name,
                                          {QStringLiteral("/usr/bin"), QStringLiteral("/bin"),
                                           QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
}
#endif

} // namespace

Kernel_Fat_Mount::Kernel_Fat_Mount() {
#ifndef Q_OS_LINUX
    reason = QStringLiteral("a loop device is only mounted on Linux here");
#else
    const QString mount_tool = System_Tool(QStringLiteral("mount"));
    if (::geteuid() != 0)
        reason = QStringLiteral("only root mounts a loop device");
    else if (!QFile::exists(QStringLiteral("/dev/loop-control")))
        reason = QStringLiteral("the machine has no loop devices");
    else if (mount_tool.isEmpty())
        reason = QStringLiteral("mount is not installed");
    else if (!dir.isValid())
        reason = QStringLiteral("no temporary folder");
    if (!reason.isEmpty())
        return;
    const QString image = dir.filePath(QStringLiteral("fat.img"));
    // The mount point lies directly in dir, which is the parent that Mounted compares it with.
    const QString mount = dir.filePath(QStringLiteral("mount"));
    if (!QDir().mkdir(mount))
        reason = QStringLiteral("no mount folder");
    else
        reason = Make_Fat_Image(image, Log());
    // The kernel's own answer, such as a vfat it does not know, is the reason.
    if (reason.isEmpty())
        reason = Run_Mount_Tool(mount_tool,
                                {QStringLiteral("-t"), QStringLiteral("vfat"), QStringLiteral("-o"),
                                 QStringLiteral("loop"), image, mount},
                                Log());
    // mount may end well and still leave a plain folder, which would have the device number of its
    // parent.
    if (reason.isEmpty() && !Mounted(mount, dir.path()))
        reason = QStringLiteral("mount mounted nothing");
    if (reason.isEmpty())
        folder = mount;
#endif
}

Kernel_Fat_Mount::~Kernel_Fat_Mount() {
#ifdef Q_OS_LINUX
    if (folder.isEmpty())
        return;
    // The loop device goes with the mount. Lazily where a file is still open.
    const QString umount = System_Tool(QStringLiteral("umount"));
    // A plain umount fails while a file is open; -l then takes the mount out of the tree at once,
    // before dir removes the folder.
    if (!Run_Mount_Tool(umount, {folder}, Log()).isEmpty())
        Run_Mount_Tool(umount, {QStringLiteral("-l"), folder}, Log());
#endif
}
