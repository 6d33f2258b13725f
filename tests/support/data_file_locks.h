#pragma once

// What the kernel and a second program instance see of the data files a test holds open: the
// POSIX locks this process holds on a file, and another process that opens the files, looks for a
// record and ends, as a second instance on the same data folder does.

#include <QByteArray>
#include <QString>
#include <QStringList>

// The POSIX locks this process holds on the file (/proc/locks); -1 where the list or the file
// cannot be read.
int Locks_Held(const QString& path);

// A record of the given length, keyed by name: name and blanks, whatever the file's key width.
QByteArray Named_Record(const QByteArray& name, int length);

// Runs this test program once more as a second instance that opens each file, looks for the
// record keyed by name and closes them all: 0 when each file has it, 1 when one has not, 2 when
// one would not open, -1 when the process failed. The test's main hands a run whose first argument
// is Second_Instance_Flag to Second_Instance_Main.
int Second_Instance_Finds(const QStringList& paths, const QByteArray& name);
inline constexpr char Second_Instance_Flag[] = "--second-instance";
int Second_Instance_Main(int argc, char** argv);
