#pragma once

// A folder on a FAT file system, as a stick may come, made by mkfs.fat (scripts/setup installs it)
// where the machine lets this process mount one. Through FUSE (fusefat) it finds a name in any case
// and gives each spelling of a name an inode of its own; mounted by the kernel (root, a loop device
// and vfat), as the system mounts a stick, it drops the trailing dots of a name and answers a short
// name (DX-SEN~1.TDF) for the file of a long one.

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// What the mounts of FAT images share: each answer is the trouble, or empty when all went well.
// A tool's own words go to log.
QString Run_Mount_Tool(const QString& tool, const QStringList& arguments, const QString& log);
QString Make_Fat_Image(const QString& image, const QString& log);
// Whether folder is the root of a file system other than its parent's.
bool Mounted(const QString& folder, const QString& parent);

enum class Fat_Mounter { Fuse, Kernel };

class Fat_Mount {
public:
    explicit Fat_Mount(Fat_Mounter mounter = Fat_Mounter::Fuse);
    ~Fat_Mount();
    Fat_Mount(const Fat_Mount&) = delete;
    Fat_Mount& operator=(const Fat_Mount&) = delete;

    // The mounted folder; empty when none could be made, and then why not.
    QString path() const { return folder; }
    QString why_not() const { return reason; }

private:
    QString Log() const { return dir.filePath(QStringLiteral("tool.log")); }

    QString Mount_Tool() const;
    void Unmount() const;

    Fat_Mounter mounter;
    QTemporaryDir dir;
    QString folder;
    QString reason;
};
