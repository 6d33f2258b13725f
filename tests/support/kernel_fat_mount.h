#pragma once

// A folder on a FAT image that the kernel mounts, as the system mounts a stick: it drops the
// trailing dots of a name and answers a short name (DX-SEN~1.TDF) for the file of a long one.
// Made where this process may mount a loop device and the kernel knows vfat.

#include <QString>
#include <QTemporaryDir>

class Kernel_Fat_Mount {
public:
    Kernel_Fat_Mount();
    ~Kernel_Fat_Mount();
    Kernel_Fat_Mount(const Kernel_Fat_Mount&) = delete;
    Kernel_Fat_Mount& operator=(const Kernel_Fat_Mount&) = delete;

    // The mounted folder; empty when none could be made, and then why not.
    QString path() const { return folder; }
    QString why_not() const { return reason; }

private:
    QString Log() const { return dir.filePath(QStringLiteral("tool.log")); }

    QTemporaryDir dir;
    QString folder;
    QString reason;
};
