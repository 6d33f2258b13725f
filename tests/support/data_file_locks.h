#pragma once

// What the kernel and a second program instance see of the data files a test holds open: the
// POSIX locks this process holds on a file, and another process that opens the files, looks for a
// record and closes them again, as a second instance on the same data folder does each time it
// starts and ends.

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

// The POSIX locks this process holds on the file, as the kernel lists them; -1 where the list or
// the file cannot be read.
int Locks_Held(const QString& path);

// A record of the given length, keyed by name: name and blanks, whatever the file's key width.
QByteArray Named_Record(const QByteArray& name, int length);

// This test program run once more, as a second instance that comes and goes on the data folder as
// often as it is asked. The test's main hands a run whose first argument is Second_Instance_Flag
// to Second_Instance_Main.
class Second_Instance {
public:
    Second_Instance();
    ~Second_Instance();
    Second_Instance(const Second_Instance&) = delete;
    Second_Instance& operator=(const Second_Instance&) = delete;

    // Opens each file, looks for the record keyed by name and closes them all: 0 when each file
    // has it, 1 when one has not, 2 when one would not open, -1 when the process failed.
    int Finds(const QStringList& paths, const QByteArray& name);

private:
    QProcess process;
};

inline constexpr char Second_Instance_Flag[] = "--second-instance";
int Second_Instance_Main(int argc, char** argv);
