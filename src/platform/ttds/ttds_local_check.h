#pragma once

// Whether a local data file may be opened, found over a connection that cannot write, before the
// record manager changes anything in it: a damaged file or another program's database is left
// as it is.

#include "platform/ttds/ttds_layouts.h"

#include <QString>
#include <QtGlobal>

// The marks of our data files, set when a file is made.
constexpr qint32 Ttds_Application_Id = 0x4B525644; // "KRVD"
constexpr qint32 Ttds_File_Format = 1;

// SQLite waits this long for another process's write transaction before reporting locked.
constexpr int Ttds_Busy_Timeout_MSec = 1000;

// Ttds_Ok when the file may be opened, with unmarked true when it still lacks the marks: a new
// or empty file, or one of ours from before the marks. Else Ttds_Not_Our_File, Ttds_IO_Error for
// a damaged file, or the status of the failure.
qint32 Ttds_Check_Local_File(const QString& path, const Ttds_Layout& layout, bool& unmarked);
