/*
 * Turns the logger's raw replies into packed records. A reply is cut or blank-filled to the
 * record's size, its doubles are swapped in that copy, and only then does the whole go into the
 * caller's record, so that a refused reply leaves the record untouched. Mean values pass their
 * check sum first, which also takes the sum's bytes off the reply.
 */
#include "link/value_replies.h"

#include "link/station_command_table.h"
#include "link/value_records.h"
#include "platform/debug_output.h"
#include "records/logger_double.h"
#include "records/station_status_record.h"

#include <QtEndian>
#include <array>
#include <cstring>
#include <type_traits>

namespace {

constexpr qsizetype Time_Size = 4;
constexpr qsizetype Double_Size = 8;
constexpr qsizetype Status_Size = 4;
constexpr qsizetype Least_Mean_Value = Time_Size + Double_Size + Status_Size;
constexpr char Blank = ' ';

// Each run of six doubles is swapped from its own start, because the channel index before it must
// not be swapped.
constexpr std::array<std::size_t, 4> Wind_Group_Values = {
    offsetof(WindDatenRecord, Paar[0].Gruppe[0].Mittel_2min),
    offsetof(WindDatenRecord, Paar[0].Gruppe[1].Mittel_2min),
    offsetof(WindDatenRecord, Paar[1].Gruppe[0].Mittel_2min),
    offsetof(WindDatenRecord, Paar[1].Gruppe[1].Mittel_2min),
};

// The record's bytes: the reply cut to the record or filled up with blanks.
template <class Record> QByteArray Record_Bytes(const QByteArray& reply) {
    QByteArray bytes = reply.left(sizeof(Record));
    bytes.append(static_cast<qsizetype>(sizeof(Record)) - bytes.size(), Blank);
    return bytes;
}

// The caller must see to it that offset plus count times 8 stays within the bytes; nothing is
// tested here.
void Swap_Doubles(QByteArray& bytes, std::size_t offset, qsizetype count) {
    for (qsizetype i = 0; i < count; ++i)
        Swap_Double_Bytes(bytes.data() + offset + i * Double_Size);
}

template <class Record> void Put_Record(Record& record, const QByteArray& bytes) {
    static_assert(std::is_trivially_copyable_v<Record>);
    std::memcpy(static_cast<void*>(&record), bytes.constData(), sizeof record);
}

bool Is_Code_Reply(const QByteArray& reply) {
    return reply.size() == 2 && static_cast<quint8>(reply[0]) == Code_Reply_Marker;
}

qint32 Code_Of(const QByteArray& reply) {
    return static_cast<quint8>(reply[1]);
}

} // namespace

qint32 Read_Momentanwert_Reply(const QByteArray& reply, MomentanwertRecord& record) {
    // Only whole doubles count: 24 bytes give (24 - 4) / 8 = 2 values, and the 4 bytes left over
    // stay unswapped.
    const qsizetype count =
        qBound(qsizetype(0), (reply.size() - Time_Size) / Double_Size, qsizetype(Channel_Count));
    QByteArray bytes = Record_Bytes<MomentanwertRecord>(reply);
    Swap_Doubles(bytes, offsetof(MomentanwertRecord, Wert), count);
    Put_Record(record, bytes);
    return 1;
}

qint32 Read_WindDaten_Reply(const QByteArray& reply, WindDatenRecord& record) {
    QByteArray bytes = Record_Bytes<WindDatenRecord>(reply);
    // All 24 doubles are swapped whatever the reply's length; this stays in bounds because the
    // bytes already have the record's full size.
    for (const std::size_t values : Wind_Group_Values)
        Swap_Doubles(bytes, values, Wind_Werte_Count);
    Put_Record(record, bytes);
    return 1;
}

qint32 Read_Station_Status_Reply(const QByteArray& reply, StationStatusRecord& record) {
    Put_Record(record, Record_Bytes<StationStatusRecord>(reply));
    return 1;
}

qint32 Read_Mittelwert_Reply(QByteArray reply, Code_Replies code_replies, MittelwertRecord& record,
                             qint32& count, qint32& status, qint32& code,
                             const QString& sum_error) {
    // With Refused, a code reply goes on to the check sum and fails there: its body is empty, so
    // the sum is 0, while the stored value contains the marker.
    if (code_replies == Code_Replies::Taken && reply.size() == 2) {
        // The code 0 tells nothing: its callers would take the record as it was for a new one.
        if (!Is_Code_Reply(reply) || Code_Of(reply) == 0)
            return 0;
        code = Code_Of(reply);
        return 1;
    }
    if (Check_Record_Sum(reply) == 0) {
        if (!sum_error.isEmpty())
            Debug_Output(sum_error);
        return 0;
    }
    const qsizetype n = reply.size();
    // Still needed after the sum: four zero bytes pass it and leave an empty reply.
    if (n < Least_Mean_Value)
        return 0;
    // 32 bytes without the sum give (32 - 4 - 4) / 8 = 3 values; the full 1448 give 180.
    const qsizetype values =
        qMin<qsizetype>((n - Time_Size - Status_Size) / Double_Size, Mittelwert_Count);
    QByteArray bytes = Record_Bytes<MittelwertRecord>(reply);
    Swap_Doubles(bytes, offsetof(MittelwertRecord, Wert), values);
    Put_Record(record, bytes);
    count = static_cast<qint32>(values);
    // Read from the reply's end, not from Rest: with 3 values the status is at byte 28, where the
    // record has its fourth value.
    status = qFromLittleEndian<qint32>(reply.constData() + n - Status_Size);
    return 1;
}

qint32 Read_Critical_Error_Reply(const QByteArray& reply) {
    if (!Is_Code_Reply(reply))
        return 0;
    const qint32 code = Code_Of(reply);
    return code == 0 ? No_Critical_Error : code;
}
