#pragma once

// A folder on a FAT file system mounted through FUSE, as a stick may come: it finds a name in any
// case, and gives each spelling of a name an inode of its own. Made by fusefat and mkfs.fat
// (scripts/setup installs them) where the machine lets this process mount one.

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// What the mounts of FAT images share: each answer is the trouble, or empty when all went well.
// A tool's own words go to log.
QString Run_Mount_Tool(const QString& tool, const QStringList& arguments, const QString& log);
QString Make_Fat_Image(const QString& image, const QString& log);
// Whether folder is the root of a file system other than its parent's.
bool Mounted(const QString& folder, const QString& parent);

class Fat_Mount {
public:
    Fat_Mount();
    ~Fat_Mount();
    Fat_Mount(const Fat_Mount&) = delete;
    Fat_Mount& operator=(const Fat_Mount&) = delete;

    // The mounted folder; empty when none could be made, and then why not.
    QString path() const { return folder; }
    QString why_not() const { return reason; }

private:
    QString Log() const { return dir.filePath(QStringLiteral("tool.log")); }

    QTemporaryDir dir;
    QString folder;
    QString reason;
};
