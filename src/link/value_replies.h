#pragma once

// The logger's replies to the value requests taken into their records, apart from the exchange
// that fetched them. Each gives 1 when a record was filled, else 0 with the out arguments as they
// were.

#include <QByteArray>
#include <QString>
#include <QtGlobal>

struct MomentanwertRecord;
struct WindDatenRecord;
struct MittelwertRecord;
struct StationStatusRecord;

// Any reply counts, a short one blank-filled; values beyond the 60th are not taken.
qint32 Read_Momentanwert_Reply(const QByteArray& reply, MomentanwertRecord& record);
qint32 Read_WindDaten_Reply(const QByteArray& reply, WindDatenRecord& record);
qint32 Read_Station_Status_Reply(const QByteArray& reply, StationStatusRecord& record);

// Whether a code reply (23, code) may stand in for a mean value.
enum class Code_Replies { Taken, Refused };

// A mean value with its check sum and at least time and status; a taken code reply sets code
// instead; the code reply 0 carries neither and gives 0. A failed check sum writes sum_error on the
// debug output unless it is empty.
qint32 Read_Mittelwert_Reply(QByteArray reply, Code_Replies code_replies, MittelwertRecord& record,
                             qint32& count, qint32& status, qint32& code, const QString& sum_error);

constexpr qint32 No_Critical_Error = 255;
// No_Critical_Error, 1..254 the logger's error, 0 no valid answer.
qint32 Read_Critical_Error_Reply(const QByteArray& reply);
