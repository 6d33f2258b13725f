#include "records/tdf_dispatch.h"

#include "platform/cp1252.h"
#include "platform/debug_output.h"
#include "platform/program_state.h"
#include "platform/str.h"
#include "platform/ttds/ttds.h"

#include <QThread>

#include <algorithm>
#include <cstring>
#include <exception>
#include <map>
#include <new>

namespace {

using Read_Call = QByteArray (*)(qint32 handle, const QByteArray& key);

// What a call does to the file's current record besides setting it on success.
enum class Position_Effect {
    Keep,           // writes, and the steps: a step past either end keeps it
    Lose_On_Nothing // keyed and end reads that find nothing
};

struct Operation {
    qint32 code;
    const char* trace_name;
    Read_Call read; // nullptr for the writes
    Position_Effect effect;
    // A step on a file opened anew: the keyed read from the key it had reached.
    Read_Call resume = nullptr;
};

constexpr Operation Operations[] = {
    {TDF_Insert, "Insert", nullptr, Position_Effect::Keep},
    {TDF_Update, "Update", nullptr, Position_Effect::Keep},
    {TDF_Delete, "Delete", nullptr, Position_Effect::Keep},
    {TDF_GetEqual, "GetEqual", [](qint32 h, const QByteArray& k) { return ttds_GetEqual(h, 1, k); },
     Position_Effect::Lose_On_Nothing},
    {TDF_GetNext, "GetNext", [](qint32 h, const QByteArray&) { return ttds_GetNext(h); },
     Position_Effect::Keep, [](qint32 h, const QByteArray& k) { return ttds_GetGreater(h, 1, k); }},
    {TDF_GetPrevious, "GetPrevious", [](qint32 h, const QByteArray&) { return ttds_GetPrev(h); },
     Position_Effect::Keep, [](qint32 h, const QByteArray& k) { return ttds_GetLess(h, 1, k); }},
    {TDF_GetGreater, "GetGreater",
     [](qint32 h, const QByteArray& k) { return ttds_GetGreater(h, 1, k); },
     Position_Effect::Lose_On_Nothing},
    {TDF_GetEqualOrGreater, "GetEqualOrGreater",
     [](qint32 h, const QByteArray& k) { return ttds_GetEqualOrGreater(h, 1, k); },
     Position_Effect::Lose_On_Nothing},
    {TDF_GetLess, "GetLess", [](qint32 h, const QByteArray& k) { return ttds_GetLess(h, 1, k); },
     Position_Effect::Lose_On_Nothing},
    {TDF_GetEqualOrLess, "GetEqualOrLess",
     [](qint32 h, const QByteArray& k) { return ttds_GetEqualOrLess(h, 1, k); },
     Position_Effect::Lose_On_Nothing},
    {TDF_GetFirst, "GetFirst", [](qint32 h, const QByteArray&) { return ttds_GetFirst(h, 1); },
     Position_Effect::Lose_On_Nothing},
    {TDF_GetLast, "GetLast", [](qint32 h, const QByteArray&) { return ttds_GetLast(h, 1); },
     Position_Effect::Lose_On_Nothing},
};

constexpr qint32 Transient_Statuses[] = {1202, 1203, 1204, 1003, 1004};
constexpr int Transient_Attempts = 5;
constexpr int Lost_Attempts = 2;
constexpr qsizetype Trace_Record_Chars = 40;
constexpr qsizetype Trace_Line_Chars = 255;

// The current record of each data file as this program's calls left it. A reopen (the reconnect)
// leaves the record manager with none on the new handles, so an Update or Delete repeated there
// first finds the caller's record again, as the caller's GetEqual had on the lost connection, and
// a scan steps on from the key it had reached, even when that record has gone meanwhile.
struct Current_Record {
    QByteArray record;            // its first bytes are the key; empty: none
    bool lost = false;            // the file was opened anew since
    QByteArray unanswered_insert; // sent by an Insert that got no reply: it may be stored
};

std::map<const TDF_File*, Current_Record>& Current_Records() {
    static std::map<const TDF_File*, Current_Record> records;
    return records;
}

void Note_Position(const Operation& operation, const QByteArray& record, qint32 status,
                   Current_Record& current) {
    if (status == 0 && operation.code != TDF_Delete) {
        current = Current_Record{record, false, {}};
    } else if ((status == Ttds_Key_Not_Found || status == Ttds_End_Of_File) &&
               operation.effect == Position_Effect::Lose_On_Nothing) {
        current = Current_Record{};
    }
}

bool Position_Lost(const Current_Record& current) {
    return current.lost && !current.record.isEmpty();
}

// The record manager cuts the record to the key. Statuses 0, 4 and 9 let the call go on; with
// the record gone it then reports no current record, as it would on the old connection.
qint32 Find_Again(qint32 handle, Current_Record& current) {
    if (!Position_Lost(current))
        return 0;
    ttds_GetEqual(handle, 1, current.record);
    const qint32 status = ttds_Result(handle);
    if (status == 0)
        current.lost = false;
    else if (status == Ttds_Key_Not_Found || status == Ttds_End_Of_File)
        current = Current_Record{};
    return TDF_Is_Quiet_Status(status) ? 0 : status;
}

const Operation* Find_Operation(qint32 code) {
    const auto it = std::find_if(std::begin(Operations), std::end(Operations),
                                 [code](const Operation& op) { return op.code == code; });
    return it == std::end(Operations) ? nullptr : it;
}

bool Is_Transient(qint32 status) {
    return std::find(std::begin(Transient_Statuses), std::end(Transient_Statuses), status) !=
           std::end(Transient_Statuses);
}

bool Is_Lost(qint32 status) {
    return status == Ttds_Connection_Lost || status == Ttds_Not_Connected;
}

// An Insert whose reply was lost may have been committed all the same; repeated, it then meets
// its own record under the key. Only an exact copy counts as ours: another writer's record stays
// a duplicate.
qint32 Insert(qint32 handle, const QByteArray& record, Current_Record& current) {
    qint32 status = ttds_Insert(handle, record);
    if (status == Ttds_Duplicate_Key && current.unanswered_insert == record) {
        const QByteArray stored = ttds_GetEqual(handle, 1, record);
        const qint32 read = ttds_Result(handle);
        if (Is_Lost(read))
            status = read;
        else if (read == 0 && stored == record)
            status = 0;
    }
    current.unanswered_insert = Is_Lost(status) || Is_Transient(status) ? record : QByteArray();
    return status;
}

// What one attempt sent and got, for the trace.
struct Attempt {
    QByteArray sent;
    QByteArray reply;
    qsizetype reply_length = 0; // before padding
    bool padded = false;
};

Attempt Attempt_Once(const Operation* operation, const TDF_File& entry, std::span<char> record,
                     const QByteArray& key, qint32& status) {
    Attempt attempt;
    status = 0;
    if (!operation)
        return attempt;
    const qint32 handle = entry.File_Handle;
    const auto length =
        static_cast<qsizetype>(std::clamp<qint64>(entry.Record_Length, 0, record.size()));
    Current_Record& current = Current_Records()[&entry];
    if (operation->code == TDF_Insert || operation->code == TDF_Update) {
        attempt.sent = QByteArray(record.data(), length);
        attempt.reply = attempt.sent;
        if (operation->code == TDF_Update)
            status = Find_Again(handle, current);
        if (status == 0)
            status = operation->code == TDF_Insert ? Insert(handle, attempt.sent, current)
                                                   : ttds_Update(handle, attempt.sent);
        Note_Position(*operation, attempt.sent, status, current);
    } else if (operation->code == TDF_Delete) {
        status = Find_Again(handle, current);
        if (status == 0)
            status = ttds_Delete(handle);
    } else {
        attempt.reply = operation->resume && Position_Lost(current)
                            ? operation->resume(handle, current.record)
                            : operation->read(handle, key);
        status = ttds_Result(handle);
        Note_Position(*operation, attempt.reply, status, current);
        if (status == 0) {
            attempt.reply_length = attempt.reply.size();
            if (attempt.reply.size() < length) {
                attempt.reply.append(length - attempt.reply.size(), '\0');
                attempt.padded = true;
            }
            std::memcpy(record.data(), attempt.reply.constData(), static_cast<std::size_t>(length));
        }
    }
    return attempt;
}

void Trace_Line(const QString& text) {
    const qsizetype nul = text.indexOf(QChar(0));
    Debug_Output(text.left(nul < 0 ? Trace_Line_Chars : qMin(nul, Trace_Line_Chars)));
}

QString Record_Text(const QByteArray& bytes) {
    return From_Cp1252(QByteArrayView(bytes).first(qMin(bytes.size(), Trace_Record_Chars)));
}

void Trace(qint32 op, const Operation* operation, const TDF_File& entry, const QByteArray& key,
           const Attempt& attempt, qint32 status) {
    Trace_Line(QStringLiteral("-------------------"));
    Trace_Line(QStringLiteral("File: ") + entry.File_Name.trimmed());
    Trace_Line(QStringLiteral("Operation: ") +
               (operation ? QLatin1String(operation->trace_name) : Str(op)));
    Trace_Line(QStringLiteral("To TTDS: KeyBuf: ") + From_Cp1252(key));
    if (op == TDF_Insert || op == TDF_Update)
        Trace_Line(QStringLiteral("To TTDS: Record: ") + Record_Text(attempt.sent));
    Trace_Line(QStringLiteral("From TTDS: Record: ") + Record_Text(attempt.reply));
    Trace_Line(QStringLiteral("From TTDS: RETCode: ") + Str(status));
    if (attempt.padded) {
        Trace_Line(QStringLiteral("Buffer length: ") + Str(entry.Record_Length));
        Trace_Line(QStringLiteral("Record length: ") + Str(attempt.reply_length));
        Trace_Line(QStringLiteral("Nulls appended to Record"));
    }
}

// The pauses block: no window message is dispatched during them.
void Retry_Pause() {
    QThread::msleep(static_cast<unsigned long>(qMax(0, TDF_Waits.Retry_Pause_MSec)));
}

void Dispatch(qint32 op, TDF_File& entry, std::span<char> record, const QByteArray& key,
              qint32& status) {
    const Operation* operation = Find_Operation(op);
    int transient = 0;
    int lost = 0;
    Attempt attempt;
    for (;;) {
        attempt = Attempt_Once(operation, entry, record, key, status);
        if (Is_Transient(status)) {
            Retry_Pause();
            if (++transient < Transient_Attempts)
                continue;
            status = Ttds_Connection_Lost;
        } else if (Is_Lost(status) && transient == 0) {
            Retry_Pause();
            if (++lost < Lost_Attempts)
                continue;
        }
        break;
    }
    if (Debug_Mode == 1 || !TDF_Is_Quiet_Status(status))
        Trace(op, operation, entry, key, attempt, status);
}

void Runtime_Error(int number) {
    Debug_Output(QStringLiteral("***  Runtime ERROR :") + Str(number) +
                 QStringLiteral(" in  procedure: TTDS_Dispatch"));
}

} // namespace

void TDF_Files_Reopened() {
    for (auto& [entry, current] : Current_Records())
        current.lost = true;
}

bool TDF_Is_Quiet_Status(qint32 status) {
    return status == 0 || status == Ttds_Key_Not_Found || status == Ttds_End_Of_File;
}

void TTDS_Dispatch(qint32 op, TDF_File& entry, std::span<char> record, const QByteArray& key,
                   qint32& status) {
    try {
        Dispatch(op, entry, record, key, status);
    } catch (const std::bad_alloc&) {
        Runtime_Error(7); // out of memory
    } catch (const std::exception&) {
        Runtime_Error(5);
    }
}
