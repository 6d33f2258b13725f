/*
 * Runs one typed operation on a data file and repeats it until the status is neither locked nor a
 * lost connection. The typed functions only choose the table entry; the shared loop passes the
 * record on as raw bytes and hands back the last status. The mutex is taken anew in each round, so
 * other instances can get in between retries.
 */
#include "records/tdf_access.h"

#include "platform/debug_output.h"
#include "platform/language_texts.h"
#include "platform/program_state.h"
#include "platform/str.h"
#include "platform/ttds/ttds.h"
#include "records/tdf_dispatch.h"
#include "records/tdf_open.h"

namespace {

constexpr int Lock_Wait_MSec = 100;

template <typename Record>
void Access(int entry_index, qint32 op, Record& record, const QByteArray& key, qint32& status) {
    // Held by reference, so a handle that changes during a reconnect is the one the next round
    // uses.
    TDF_File& entry = TDF_Files[static_cast<std::size_t>(entry_index)];
    const std::span<char> buffer(reinterpret_cast<char*>(&record), sizeof(Record));
    bool lock_line = false;
    for (;;) {
        // A failed wait (no usable mutex) counts as a time-out, reported once: repeating the
        // call could never end.
        const bool locked = Wait_Named_Mutex(TTDS_Mutex, Lock_Wait_MSec) != Mutex_Wait::Failed;
        if (!locked)
            Lock_Line_Once(entry, lock_line);
        TTDS_Dispatch(op, entry, buffer, key, status);
        if (locked)
            Release_Named_Mutex(TTDS_Mutex);
        if (status == Ttds_Locked) {
            Lock_Line_Once(entry, lock_line);
            continue;
        }
        if (status == Ttds_Connection_Lost || status == Ttds_Not_Connected) {
            TTDS_Reconnect();
            // Must come before the repeat: it marks the kept positions as lost, so a repeated
            // Update or Delete first finds its record again and a GetNext resumes from the last
            // key.
            TDF_Files_Reopened();
            continue;
        }
        if (!TDF_Is_Quiet_Status(status))
            Debug_Output(QStringLiteral("TTDS_Dispatch Error:  ") + Str(status) + Crlf +
                         entry.File_Name.trimmed());
        return;
    }
}

} // namespace

void Lock_Line_Once(const TDF_File& entry, bool& written) {
    if (written)
        return;
    written = true;
    Debug_Output(QStringLiteral("Datei:") + entry.File_Name.trimmed() +
                 QStringLiteral(" ist gesperret. Bitte warten!"));
}

void TDF_Station(qint32 op, StationRecord& record, const QByteArray& key, qint32& status) {
    Access(TDF_Station_Entry, op, record, key, status);
}

void TDF_Sensor(qint32 op, SensorRecord& record, const QByteArray& key, qint32& status) {
    Access(TDF_Sensor_Entry, op, record, key, status);
}

void TDF_Modem(qint32 op, ModemRecord& record, const QByteArray& key, qint32& status) {
    Access(TDF_Modem_Entry, op, record, key, status);
}
