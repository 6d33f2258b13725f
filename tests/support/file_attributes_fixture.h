#pragma once

// A file's access list and other extended attributes as their raw bytes, set and read by name,
// for tests that a file keeps them. Linux only.

#include <QByteArray>
#include <QString>

#include <initializer_list>
#include <map>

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
