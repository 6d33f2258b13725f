#pragma once

// How the door of a chosen path compares file names: as the strictest folder does, so that no
// folder can answer for a kept file under a name the door let through.

#include <QString>
#include <QStringView>

// A file name as the strictest folder compares it: trailing dots and blanks dropped, as a FAT or
// Windows folder drops them, then compatibility decomposition and full case folding, as a folder
// that folds case fully takes a ligature or a sharp s for its letters.
QString Folded_File_Name(QStringView name);
// Whether such a folder takes the two names for one.
bool Same_File_Name(const QString& name, const QString& other);
// Where a path leads, whether a file is there or not: the links of its last name followed, then
// every folder link on the way resolved, so that a link to a folder and the folder give one path.
QString Real_File_Path(const QString& path);
// Whether two paths lead to one file as such a folder finds it: the same file, or real paths
// (Real_File_Path) whose names fold alike in folders that are one by the same rule, up to the
// root. A FAT disk through FUSE gives a file another inode under each spelling of its name or of
// its folders' names, a link to one of its folders included.
bool Same_File_Path(const QString& path, const QString& other);
