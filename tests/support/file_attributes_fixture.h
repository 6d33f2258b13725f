#pragma once

// A file's access list and other extended attributes as their raw bytes, set and read by name,
// and its file flags (chattr), for tests that a file keeps them. Linux only.

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <initializer_list>
#include <map>
#include <memory>

// One entry of a POSIX access list: its kind, its rwx bits and, for a named user or group, the id.
struct Access_Entry {
    enum Kind : quint16 { Owner = 0x01, User = 0x02, Group = 0x04, Mask = 0x10, Other = 0x20 };
    Kind kind;
    quint16 bits;
    quint32 id = 0xFFFFFFFF;
};

// The value of system.posix_acl_access for the entries, given in the kernel's order.
QByteArray Access_List(std::initializer_list<Access_Entry> entries);

// 0 when the file took the attribute, else the errno (ENOTSUP: its file system keeps none).
int Set_Attribute(const QString& path, const char* name, const QByteArray& value);

using File_Attributes = std::map<QByteArray, QByteArray>;

// Every extended attribute of the file, by name; one named "(unreadable)" where they could not
// be read.
File_Attributes Attributes_Of(const QString& path);

// The file's flags (FS_IOC_GETFLAGS), or -1 where they could not be read.
int File_Flags_Of(const QString& path);
// Adds flags to the file's; 0 when it took them, else the errno (EOPNOTSUPP: its file system keeps
// them not).
int Add_File_Flags(const QString& path, int flags);
// Takes flags from the file's; 0 when it dropped them, else the errno.
int Drop_File_Flags(const QString& path, int flags);

// A temporary folder on a file system that keeps a file's nodump and sync flags (chattr +d +S):
// the temporary folder's own where it does (tmpfs does not), else one in /var/tmp.
class Flags_Folder {
public:
    Flags_Folder();
    Flags_Folder(const Flags_Folder&) = delete;
    Flags_Folder& operator=(const Flags_Folder&) = delete;

    // The folder; empty when no file system here keeps the flags, and then why not.
    QString path() const { return dir ? dir->path() : QString(); }
    QString why_not() const { return reason; }

private:
    std::unique_ptr<QTemporaryDir> dir;
    QString reason;
};
