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
    failed_ = false;
    return Open_Chosen_File(file_, QIODevice::WriteOnly | QIODevice::Unbuffered);
}

bool Chosen_Csv_File::Write(const QString& line) {
    if (failed_ || !file_.isOpen())
        return Fail();
    const QByteArray bytes = To_Cp1252(line + Crlf);
    if (file_.write(bytes) != bytes.size())
        return Fail();
    ++lines_;
    if (kind_ == Kind::Recording && lines_ % Recording_Sync_Every == 1 && !Sync_Chosen_File(file_))
        return Fail();
    return true;
}

bool Chosen_Csv_File::Close() {
    if (!file_.isOpen())
        return false;
    // A failed file said so with its line already.
    if (!failed_ && !Sync_Chosen_File(file_))
        Fail();
    file_.close();
    if (!failed_ && file_.error() != QFileDevice::NoError)
        Fail();
    return !failed_;
}

bool Chosen_Csv_File::Fail() {
    failed_ = true;
    Fault_Line(File_IO_Error, procedure_);
    return false;
}
