#pragma once

#include <QString>
#include <QtGlobal>

// Existence tests through one folder listing. The last part of the path may hold the wildcards *
// and ?, matched without regard to case; a path ending in ":", "\" or "/" stands for everything in
// that folder. Hidden entries never count.

// 1 when an ordinary file matches, else 0 (a folder of that name gives 0).
qint32 File_Exists(const QString& path);

// 1 when a folder or an ordinary file matches, else 0.
qint32 Dir_Exists(const QString& path);

// The letters of the removable drives in alphabetical order, no separator ("EG"); empty when
// there is none.
QString Get_USB_Drives();
