#include "shell/status_history.h"

#include "platform/paths.h"
#include "shell/record_file.h"

#include <QByteArray>

namespace {

const QString Procedure = QStringLiteral("DX_Store_Status");
constexpr qint64 Record_Size = sizeof(StatusHistoryRecord);

// Only a complete trim file replaces the history, so an interrupted trim leaves the history as
// it was.
void Replace_History(const QByteArray& records) {
    Record_File trimmed(QString::fromLatin1(Status_History_Trim_File), Procedure);
    // A leftover of an earlier trim must not keep records beyond the new ones.
    if (!trimmed.is_open() || !trimmed.truncate() ||
        !trimmed.write(0, records.constData(), records.size()) || !trimmed.close_synced())
        return;
    Replace_File(trimmed.path(), Resolve_Case(QString::fromLatin1(Status_History_File)), Procedure);
}

} // namespace

void DX_Store_Status(qint32 status, double time, quint16 station, qint32& counter) {
    const StatusHistoryRecord record{time, station, status, counter == 0 ? 1 : 0};
    ++counter;

    QByteArray records;
    {
        Record_File history(QString::fromLatin1(Status_History_File), Procedure);
        if (!history.is_open())
            return;
        // A partial record at the end is overwritten.
        const qint64 whole = history.size() / Record_Size;
        if (whole < Status_History_Limit) {
            history.write(whole * Record_Size, &record, Record_Size);
            return;
        }
        records.resize((Status_History_Limit - Status_History_Kept_From + 1) * Record_Size);
        if (!history.read((Status_History_Kept_From - 1) * Record_Size, records.data(),
                          records.size()))
            return;
    } // closed before it is replaced
    records.append(reinterpret_cast<const char*>(&record), Record_Size);
    Replace_History(records);
}
