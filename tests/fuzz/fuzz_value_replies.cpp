// libFuzzer target: the logger's replies to the value, status and mean-value requests, taken into
// their records. A mean value is only accepted with its check sum, time and status.
#include "fuzz_support.h"
#include "link/value_records.h"
#include "link/value_replies.h"
#include "records/station_status_record.h"

#include <QtEndian>
#include <cstring>

namespace {

// Feeds one reply to each reader in turn and checks the records against the raw bytes. The value,
// wind and status readers must accept any reply, even an empty one, while the mean-value reader
// may refuse. Mean_Value therefore runs twice, so that both ways of treating code replies see the
// same input.
template <class Record> bool Starts_Record(const Record& record, const QByteArray& reply) {
    const qsizetype n = qMin<qsizetype>(reply.size(), sizeof record);
    return std::memcmp(&record, reply.constData(), static_cast<std::size_t>(n)) == 0;
}

void Mean_Value(const QByteArray& reply, Code_Replies code_replies) {
    MittelwertRecord record{};
    qint32 count = -1;
    qint32 status = -1;
    qint32 code = -1;
    const qint32 result =
        Read_Mittelwert_Reply(reply, code_replies, record, count, status, code, {});
    Require(result == 0 || result == 1);
    if (result == 0) {
        // The outputs were preset to -1, so a refused reply is shown to leave them alone.
        Require(count == -1 && status == -1 && code == -1);
        return;
    }
    // Only the two bytes 23 and n, with n not 0, count as a code; with Refused the same reply has
    // to end in result 0.
    if (code != -1) {
        Require(code_replies == Code_Replies::Taken && reply.size() == 2 && quint8(reply[0]) == 23);
        Require(code == quint8(reply[1]) && code != 0 && count == -1);
        return;
    }
    QByteArray body = reply;
    Require(Check_Record_Sum(body) == 1 && body.size() >= 16);
    // Time and status take 4 bytes each and the values 8: a body of 24 bytes holds (24 - 8) / 8 =
    // 2 values, one of 27 still 2.
    Require(count == qMin<qsizetype>((body.size() - 8) / 8, Mittelwert_Count));
    Require(status == qFromLittleEndian<qint32>(body.constData() + body.size() - 4));
    Require(record.Zeit == qFromLittleEndian<quint32>(body.constData()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const QByteArray reply = Input_Bytes(bytes, size);

    MomentanwertRecord values{};
    Require(Read_Momentanwert_Reply(reply, values) == 1);
    Require(reply.size() < 4 || values.Zeit == qFromLittleEndian<quint32>(reply.constData()));

    WindDatenRecord wind{};
    Require(Read_WindDaten_Reply(reply, wind) == 1);
    for (const Wind_Paar& pair : wind.Paar)
        for (const Wind_Gruppe& group : pair.Gruppe)
            Require(Wind_Kanal(group) >= -1 && Wind_Kanal(group) < Channel_Count);

    StationStatusRecord status{};
    Require(Read_Station_Status_Reply(reply, status) == 1 && Starts_Record(status, reply));

    Mean_Value(reply, Code_Replies::Taken);
    Mean_Value(reply, Code_Replies::Refused);

    const qint32 critical = Read_Critical_Error_Reply(reply);
    Require(critical >= 0 && critical <= 255);
    Require(critical == 0 || (reply.size() == 2 && quint8(reply[0]) == 23));
    return 0;
}
