#pragma once

// The door's rule for a target: the files that any workplace keeps.

#include <QString>

// Whether path leads to a file that any workplace keeps, whatever its folder, as another
// instance may hold that folder: to one of this workplace's files itself, however it is linked;
// or by the name it is given or that its symbolic links end at, folded as the door folds names, to
// a data file, a side file or a file beside them (src/platform/workplace_files.h); or, where a file
// is there, to the file that its folder answers for under one of those names (a hard link, a short
// name, a name the folder maps); or to a language file in this program folder or in a folder that
// holds a workplace or a language choice. No guess at how a folder compares names: the folder is
// asked.
bool Names_Kept_File(const QString& path);
