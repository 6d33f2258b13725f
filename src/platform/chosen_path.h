#pragma once

// The one door of a path the user chose, in a file dialog or earlier (a name the workplace keeps).
// The program's data files stay SQLite's alone: the kernel ends every POSIX lock a process holds
// on a file as soon as any descriptor of that file in the process closes, so one read, trial
// open or replacement through such a path would leave the files open to another instance, which
// may then take the write-ahead log away with every later save. A file written through such a
// path would also be lost to whoever keeps it: another workplace's instance holding its data
// files, or this workplace at its next start.

#include "platform/services.h"

#include <QString>
#include <QStringList>

class QWidget;

enum class Chosen_As {
    Source, // only read
    Target, // written, replaced or cut
};

// Whether nothing keeps the program from using path as it is chosen: false, after a box that
// names the file, when it leads to one of the program's open data files or a side file of one;
// a target also when it names a file that any workplace keeps, in any folder, in any case or by
// another name its folder answers for it (Names_Kept_File, src/platform/chosen_path_kept.h), or
// when it leads to one of run_reads, the files the caller's run goes on to read (as
// Same_File_Path finds them), whose only copy it would otherwise cut.
// Asked before anything is done with the path; the caller then leaves it alone.
bool Chosen_Path_Allowed(const QString& path, QWidget* owner, Chosen_As use,
                         const QStringList& run_reads = {});

// The chosen path, or an empty text when the user cancelled. Every path the service gives passes
// the door first, as a target where the dialog asks for a file to save, with run_reads: a file
// the door refuses gets its box, and the dialog asks again.
QString File_Dialog(const File_Dialog_Request& request, const QStringList& run_reads = {});
// True while File_Dialog asks its service, the one way a chosen path comes back: a test's
// dialog hook answers only then.
bool File_Dialog_Asking();
