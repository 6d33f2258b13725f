#pragma once

#include <QString>

#include <optional>

// File and folder names are matched without regard to case, as on the platform the data comes
// from: each part of the path that does not exist as written is replaced by the first entry of
// its folder that matches it ignoring case. Parts that match nothing stay as written.
QString Resolve_Case(const QString& path);

// Where the symbolic links of the last part of path lead, whether a file is there or not.
QString Link_End(const QString& path);

// Where a file lives: its device and inode, found by stat alone. On Windows, whose files have no
// inode here, the full path in one case.
#ifdef Q_OS_WIN
using File_Id = QString;
#else
struct File_Id {
    quint64 device = 0;
    quint64 inode = 0;
    bool operator==(const File_Id&) const = default;
};
#endif

// The file's id, or none when there is no file of that name.
std::optional<File_Id> File_Id_Of(const QString& path);

// Whether the file has more than one name of its own (hard links); true for any file on Windows,
// which is not asked.
bool Has_Hard_Links(const QString& path);
