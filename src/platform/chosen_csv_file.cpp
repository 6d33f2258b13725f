/*
 * Writes lines to a chosen file so that each lands whole or is taken back. Header lines wait in a
 * list and go ahead of any data line; both pass through Land, which alone writes. Failures gather
 * in one flag that Close reports.
 */
#include "platform/chosen_csv_file.h"

#include "platform/chosen_file.h"
#include "platform/cp1252.h"
#include "platform/debug_output.h"
#include "platform/language_texts.h"

namespace {

constexpr qint64 Recording_Sync_Every = 60;

} // namespace

Chosen_Csv_File::Chosen_Csv_File(const QString& procedure, Kind kind)
    : procedure_(procedure), kind_(kind) {}

Chosen_Csv_File::~Chosen_Csv_File() {
    file_.close();
}

bool Chosen_Csv_File::Open(const QString& path) {
    // QFile takes a new name only while closed, and the fields below are reset so that nothing of
    // a former file carries over.
    file_.close();
    file_.setFileName(path);
    header_kept_.clear();
    data_lines_ = 0;
    cut_ = false;
    failed_ = !Open_Chosen_File(file_, QIODevice::WriteOnly | QIODevice::Unbuffered);
    if (failed_)
        Fault_Line(File_Access_Error, procedure_);
    return !failed_;
}

bool Chosen_Csv_File::Write_Header(const QString& line) {
    Q_ASSERT(data_lines_ == 0);
    header_kept_.append(line);
    return Land_Header();
}

bool Chosen_Csv_File::Write(const QString& line) {
    if (!Land_Header() || !Land(line))
        return false;
    ++data_lines_;
    // The line has landed by now, so a failed sync marks the file as failed but the call still
    // returns true.
    if (kind_ == Kind::Recording && data_lines_ % Recording_Sync_Every == 0)
        Sync();
    return true;
}

bool Chosen_Csv_File::Close() {
    if (!file_.isOpen())
        return false;
    Land_Header();
    // A file that takes no more lines said so with its line already.
    if (Takes_Lines()) {
        // Synced while the handle is open; the error is read after closing, so that a failure in
        // closing counts too.
        const bool synced = Sync_Chosen_File(file_);
        file_.close();
        if (!synced || file_.error() != QFileDevice::NoError)
            Fail();
    }
    file_.close();
    return !failed_;
}

bool Chosen_Csv_File::Takes_Lines() const {
    // A lost line ends a run's file, while a recording goes on unless a partial line is stuck in
    // it.
    return file_.isOpen() && !cut_ && !(kind_ == Kind::Run && failed_);
}

bool Chosen_Csv_File::Land_Header() {
    if (header_kept_.isEmpty())
        return true;
    while (!header_kept_.isEmpty()) {
        if (!Land(header_kept_.front()))
            return false;
        // Removed only after landing, so a retry resumes at the line that failed.
        header_kept_.removeFirst();
    }
    if (kind_ == Kind::Recording)
        Sync();
    return true;
}

bool Chosen_Csv_File::Land(const QString& line) {
    if (!Takes_Lines())
        return false;
    const QByteArray bytes = To_Cp1252(line + Crlf);
    // If 20 of 50 bytes land from position 100, the file is cut back to 100.
    const qint64 start = file_.pos();
    if (file_.write(bytes) != bytes.size()) {
        // Through the handle: the name may lead elsewhere by now.
        if (file_.pos() != start && !file_.resize(start))
            cut_ = true;
        return Fail();
    }
    return true;
}

bool Chosen_Csv_File::Sync() {
    // The lines stay: they may yet reach the disk.
    return Sync_Chosen_File(file_) || Fail();
}

bool Chosen_Csv_File::Fail() {
    failed_ = true;
    Fault_Line(File_IO_Error, procedure_);
    return false;
}
