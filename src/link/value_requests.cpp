/*
 * Pairs each value command with the reader that fits its reply. Request builds the packet data
 * from the command's table row and runs the transfer named there; only when that succeeds does the
 * reader see the reply and fill the record. A failed transfer and a refused reply both come out as
 * 0, so callers can't tell them apart.
 */
#include "link/value_requests.h"

#include "link/clock_commands.h"
#include "link/station_exchange.h"
#include "link/value_records.h"
#include "link/value_replies.h"
#include "records/station_status_record.h"

namespace {

// Arguments of the wrong size need no test here: Command_Data then gives empty data, which the
// transfer answers with false.
bool Request(KVKommunikationsStruktur& link, const Station_Command& command, QByteArray& reply,
             QByteArrayView arguments = {}) {
    return Request_Transfer(link, command.transfer, Command_Data(command, arguments), reply);
}

// Instant and raw values come in the same layout, so only the command differs.
qint32 Get_Values(KVKommunikationsStruktur& link, const Station_Command& command,
                  MomentanwertRecord& record) {
    QByteArray reply;
    return Request(link, command, reply) ? Read_Momentanwert_Reply(reply, record) : 0;
}

} // namespace

qint32 DX_Get_Momentanwert(KVKommunikationsStruktur& link, MomentanwertRecord& record) {
    return Get_Values(link, DX_Command::Get_Momentanwert, record);
}

qint32 DX_Get_Rohwert(KVKommunikationsStruktur& link, MomentanwertRecord& record) {
    return Get_Values(link, DX_Command::Get_Rohwert, record);
}

qint32 DX_Get_WindDaten(KVKommunikationsStruktur& link, WindDatenRecord& record) {
    QByteArray reply;
    return Request(link, DX_Command::Get_WindDaten, reply) ? Read_WindDaten_Reply(reply, record)
                                                           : 0;
}

qint32 DX_Get_Station_Status(KVKommunikationsStruktur& link, StationStatusRecord& record) {
    QByteArray reply;
    return Request(link, DX_Command::Get_Station_Status, reply)
               ? Read_Station_Status_Reply(reply, record)
               : 0;
}

qint32 DX_Get_LastMittelwert(KVKommunikationsStruktur& link, MittelwertRecord& record,
                             qint32& count, qint32& status) {
    QByteArray reply;
    if (!Request(link, DX_Command::Get_LastMittelwert, reply))
        return 0;
    // Only fills the parameter: with Refused the reader never writes a code.
    qint32 code = 0;
    return Read_Mittelwert_Reply(reply, Code_Replies::Refused, record, count, status, code, {});
}

qint32 DX_Get_Mittelwert(KVKommunikationsStruktur& link, MittelwertRecord& record, double time,
                         qint32& count, qint32& status, qint32& code) {
    // Cleared before the request because the reader sets it only for a code reply; otherwise a
    // code from an earlier call would stand beside a new record.
    code = 0;
    QByteArray reply;
    // The converted time is a temporary that lasts until the whole condition is evaluated, so the
    // view on it holds throughout the transfer.
    if (!Request(link, DX_Command::Get_Mittelwert, reply, Date_To_SNAP_Time(time)))
        return 0;
    return Read_Mittelwert_Reply(reply, Code_Replies::Taken, record, count, status, code,
                                 QStringLiteral("Mittelwertfehler"));
}

qint32 DX_Get_Next_Mittelwert(KVKommunikationsStruktur& link, MittelwertRecord& record,
                              qint32& count, qint32& status, qint32& code) {
    code = 0;
    QByteArray reply;
    if (!Request(link, DX_Command::Get_Next_Mittelwert, reply))
        return 0;
    // Works like DX_Get_Mittelwert but sends no time, and the empty text keeps a failed check sum
    // off the debug output.
    return Read_Mittelwert_Reply(reply, Code_Replies::Taken, record, count, status, code, {});
}

qint32 DX_Get_Critical_Error(KVKommunikationsStruktur& link) {
    QByteArray reply;
    return Request(link, DX_Command::Get_Critical_Error, reply) ? Read_Critical_Error_Reply(reply)
                                                                : 0;
}
