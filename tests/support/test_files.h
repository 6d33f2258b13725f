#pragma once

// Whole files for tests: a working folder of its own, reading and writing a file at once, and
// comparing byte images with a line that says where they part.

#include "support/env_var.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// What Read_File gives for a file that cannot be read: an empty file must not compare equal.
inline const QByteArray Missing_File = QByteArrayLiteral("(no such file)");

QByteArray Read_File(const QString& path);
// The whole file, its folder made first; false when not every byte landed.
[[nodiscard]] bool Write_File(const QString& path, const QByteArray& bytes);

// Empty when both are equal, else the first differing offset and both sizes.
QString Bytes_Difference(const QByteArray& actual, const QByteArray& expected);

#define COMPARE_BYTES(actual, expected)                                                            \
    do {                                                                                           \
        const QString bytes_difference_ = Bytes_Difference((actual), (expected));                  \
        QVERIFY2(bytes_difference_.isEmpty(), qPrintable(bytes_difference_));                      \
    } while (false)

// A fresh temporary folder that is the current directory and KORVEL_HOME while it lives; both
// come back after.
class Work_Folder {
public:
    Work_Folder();
    ~Work_Folder();
    Work_Folder(const Work_Folder&) = delete;
    Work_Folder& operator=(const Work_Folder&) = delete;

    QString path() const { return dir.path(); }
    QString file(const QString& name) const { return dir.filePath(name); }

private:
    QTemporaryDir dir;
    Env_Var home;
    QString before;
};

// While it lives, this process cannot make a file longer than limit bytes: a write that would
// is cut there and then refused, as on a full disk (SIGXFSZ ignored meanwhile).
class File_Size_Limit {
public:
    explicit File_Size_Limit(qint64 limit);
    ~File_Size_Limit();
    File_Size_Limit(const File_Size_Limit&) = delete;
    File_Size_Limit& operator=(const File_Size_Limit&) = delete;

    // False where the platform has no such limit: the test is to be skipped.
    bool ok() const { return set; }

private:
    bool set = false;
    quint64 before_soft = 0;
    bool handler_changed = false;
    void (*before_handler)(int) = nullptr;
};
