/*
 * Reads and writes byte ranges of one file and swaps a finished file into another's place.
 * Reading, writing, truncating and closing check that the file is open, so after a failed open
 * they fail too, each with its own fault line. To replace a file, write the new one, call
 * close_synced, then Replace_File.
 */
#include "shell/record_file.h"

#include "platform/debug_output.h"
#include "platform/paths.h"

#include <QFileInfo>

#include <filesystem>
#include <system_error>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

Record_File::Record_File(const QString& name, const QString& procedure)
    : file_(Resolve_Case(name)), procedure_(procedure) {
    if (!file_.open(QIODevice::ReadWrite))
        fail(File_Access_Error);
}

qint64 Record_File::size() const {
    return file_.isOpen() ? file_.size() : -1;
}

// A short read counts as a failure, and data may then be partly filled.
bool Record_File::read(qint64 offset, void* data, qint64 length) {
    if (!file_.isOpen() || !file_.seek(offset) ||
        file_.read(static_cast<char*>(data), length) != length)
        return fail(File_IO_Error);
    return true;
}

bool Record_File::write(qint64 offset, const void* data, qint64 length) {
    if (!file_.isOpen() || !file_.seek(offset) ||
        file_.write(static_cast<const char*>(data), length) != length || !file_.flush())
        return fail(File_IO_Error);
    return true;
}

bool Record_File::truncate() {
    if (!file_.isOpen() || !file_.resize(0))
        return fail(File_IO_Error);
    return true;
}

bool Record_File::close_synced() {
    if (!file_.isOpen() || !file_.flush())
        return fail(File_IO_Error);
#ifdef Q_OS_UNIX
    // The flush only hands Qt's buffer to the system. fsync needs the open handle, so it comes
    // before the close; if it fails, the file stays open until the object goes.
    if (::fsync(file_.handle()) != 0)
        return fail(File_IO_Error);
#endif
    file_.close();
    return true;
}

bool Record_File::fail(int error_number) {
    Fault_Line(error_number, procedure_);
    return false;
}

Service<Replace_File_Hook_Fn>& Replace_File_Hook() {
    static Service<Replace_File_Hook_Fn> service;
    return service;
}

bool Replace_File(const QString& source, const QString& target, const QString& procedure) {
    bool replaced = false;
    if (const Replace_File_Hook_Fn hook = Replace_File_Hook().get()) {
        replaced = hook(source, target);
    } else {
        // Unlike QFile::rename, this replaces an existing target in one step.
        std::error_code error;
        // A rename cannot cross file systems, so source has to lie on the target's. The error_code
        // overload reports a failure instead of throwing.
        std::filesystem::rename(QFileInfo(source).filesystemAbsoluteFilePath(),
                                QFileInfo(target).filesystemAbsoluteFilePath(), error);
        replaced = !error;
    }
    if (!replaced)
        Fault_Line(File_Access_Error, procedure);
    return replaced;
}
