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
    file_.setFileName(path);
    lines_ = 0;
    cut_ = false;
    failed_ = !Open_Chosen_File(file_, QIODevice::WriteOnly | QIODevice::Unbuffered);
    return !failed_;
}

bool Chosen_Csv_File::Write(const QString& line) {
    if (!Takes_Lines())
        return false;
    const QByteArray bytes = To_Cp1252(line + Crlf);
    const qint64 start = file_.pos();
    if (file_.write(bytes) != bytes.size()) {
        // Through the handle: the name may lead elsewhere by now.
        if (file_.pos() != start && !file_.resize(start))
            cut_ = true;
        return Fail();
    }
    ++lines_;
    if (kind_ == Kind::Recording && lines_ % Recording_Sync_Every == 1 && !Sync_Chosen_File(file_))
        Fail(); // the line stays: it may yet reach the disk
    return true;
}

bool Chosen_Csv_File::Close() {
    if (!file_.isOpen())
        return false;
    // A file that takes no more lines said so with its line already.
    if (Takes_Lines()) {
        const bool synced = Sync_Chosen_File(file_);
        file_.close();
        if (!synced || file_.error() != QFileDevice::NoError)
            Fail();
    }
    file_.close();
    return !failed_;
}

bool Chosen_Csv_File::Takes_Lines() const {
    return file_.isOpen() && !cut_ && !(kind_ == Kind::Run && failed_);
}

bool Chosen_Csv_File::Fail() {
    failed_ = true;
    Fault_Line(File_IO_Error, procedure_);
    return false;
}
