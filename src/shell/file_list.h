#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// The names, without folder, of the plain files that match a path whose last part may hold the
// wildcards * and ? (matched without regard to case), in the file system's order, at names(1) to
// names(count); names grows as needed. Folders and hidden or system entries never count. A
// pattern ending in ":", "\" or "/" lists the whole folder; a drive letter stands for its root.
// count is 0 when nothing matches or the pattern holds a NUL character.
void Get_File_List(const QString& pattern, QStringList& names, qint32& count);
