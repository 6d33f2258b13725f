#pragma once

// The settings and history files are files of fixed-length records, opened for reading and writing
// and created empty when missing. A failing step writes the fault line of the procedure that runs
// it, and the procedure goes on with its next step, so every operation here reports with a bool
// and has already written its line.

#include "platform/service.h"

#include <QFile>
#include <QString>
#include <functional>

class Record_File {
public:
    // Names without a folder are taken from the current directory; case does not matter.
    Record_File(const QString& name, const QString& procedure);
    Record_File(const Record_File&) = delete;
    Record_File& operator=(const Record_File&) = delete;

    bool is_open() const { return file_.isOpen(); }
    QString path() const { return file_.fileName(); }
    // -1 when the file is not open.
    qint64 size() const;

    bool read(qint64 offset, void* data, qint64 length);
    bool write(qint64 offset, const void* data, qint64 length);
    bool truncate();
    // Flushes to the disk before it closes, for a file that is about to replace another.
    bool close_synced();

private:
    bool fail(int error_number);

    QFile file_;
    QString procedure_;
};

// Replaces target by source in one step: target is either the old or the new file, never gone.
bool Replace_File(const QString& source, const QString& target, const QString& procedure);

// Runs in place of the rename while set, so that tests can interrupt a replace.
using Replace_File_Hook_Fn = std::function<bool(const QString& source, const QString& target)>;
Service<Replace_File_Hook_Fn>& Replace_File_Hook();
