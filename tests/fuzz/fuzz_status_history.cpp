// libFuzzer target: the status history appended to, whatever "DX.DAT" holds. The first byte picks
// the arguments and whether the rest, repeated, makes a file that is due to be trimmed. After the
// append the file holds the old whole records it should keep and the new record last.
#include "fuzz_support.h"
#include "shell/status_history.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstring>

namespace {

constexpr qint64 Record_Size = sizeof(StatusHistoryRecord);

QByteArray Read_All(const char* name) {
    QFile file(QString::fromLatin1(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    // The history lives in the current directory; changed only once the fuzzer has its inputs.
    static QTemporaryDir home(Temp_Template());
    static const bool moved = home.isValid() && QDir::setCurrent(home.path());
    Require(moved);
    if (size == 0)
        return 0;
    const quint8 pick = bytes[0];
    const QByteArray rest = Input_Bytes(bytes + 1, size - 1);
    QByteArray old = rest;
    if ((pick & 1) != 0 && !rest.isEmpty()) {
        // Full, or more than full, with a partial record perhaps.
        const qint64 length = Status_History_Limit * Record_Size + pick % 41;
        old = rest.repeated(length / rest.size() + 1).left(length);
    }
    {
        QFile file(QString::fromLatin1(Status_History_File));
        Require(file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                file.write(old) == old.size());
    }
    QFile::remove(QString::fromLatin1(Status_History_Trim_File));

    qint32 counter = pick & 2 ? 0 : pick;
    const qint32 first = counter == 0 ? 1 : 0;
    const quint16 station = static_cast<quint16>(pick * 257);
    DX_Store_Status(-static_cast<qint32>(pick), 45000.25 + pick, station, counter);
    Require(counter == (pick & 2 ? 1 : pick + 1));

    const StatusHistoryRecord expected{45000.25 + pick, station, -static_cast<qint32>(pick), first};
    const QByteArray record(reinterpret_cast<const char*>(&expected), Record_Size);
    const QByteArray now = Read_All(Status_History_File);
    const qint64 whole = old.size() / Record_Size;
    if (whole < Status_History_Limit) {
        Require(now == old.left(whole * Record_Size) + record);
    } else {
        const qint64 kept_from = (Status_History_Kept_From - 1) * Record_Size;
        Require(now == old.mid(kept_from, Status_History_Limit * Record_Size - kept_from) + record);
        Require(!QFile::exists(QString::fromLatin1(Status_History_Trim_File)));
    }
    return 0;
}
