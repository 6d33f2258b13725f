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

// The instance of another workplace: this test program run once more on a data folder of its own,
// whose three data files it makes, each with a record keyed "Before", and holds open (with
// SQLite's locks) until Save_And_End stores one more record in each and ends it. The test's main
// hands a run whose first argument is Other_Workplace_Flag to Other_Workplace_Main.
class Other_Workplace {
public:
    explicit Other_Workplace(const QString& folder);
    ~Other_Workplace();
    Other_Workplace(const Other_Workplace&) = delete;
    Other_Workplace& operator=(const Other_Workplace&) = delete;

    // True once its files are open, each with its first record.
    bool Holds();
    // 0 when each file took the record keyed by name before they were closed, 1 when one refused
    // it, -1 when the process failed.
    int Save_And_End(const QByteArray& name);
    // The data files by their paths, the station's first.
    QStringList Data_Files() const;

private:
    QString folder;
    QProcess process;
};

inline constexpr char Other_Workplace_Flag[] = "--other-workplace";
int Other_Workplace_Main(int argc, char** argv);
