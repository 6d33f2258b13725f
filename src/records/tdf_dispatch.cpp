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
#include <new>

namespace {

using Read_Call = QByteArray (*)(qint32 handle, const QByteArray& key);

struct Operation {
    qint32 code;
    const char* trace_name;
    Read_Call read; // nullptr for the writes
};

constexpr Operation Operations[] = {
    {TDF_Insert, "Insert", nullptr},
    {TDF_Update, "Update", nullptr},
    {TDF_Delete, "Delete", nullptr},
    {TDF_GetEqual, "GetEqual",
     [](qint32 h, const QByteArray& k) { return ttds_GetEqual(h, 1, k); }},
    {TDF_GetNext, "GetNext", [](qint32 h, const QByteArray&) { return ttds_GetNext(h); }},
    {TDF_GetPrevious, "GetPrevious", [](qint32 h, const QByteArray&) { return ttds_GetPrev(h); }},
    {TDF_GetGreater, "GetGreater",
     [](qint32 h, const QByteArray& k) { return ttds_GetGreater(h, 1, k); }},
    {TDF_GetEqualOrGreater, "GetEqualOrGreater",
     [](qint32 h, const QByteArray& k) { return ttds_GetEqualOrGreater(h, 1, k); }},
    {TDF_GetLess, "GetLess", [](qint32 h, const QByteArray& k) { return ttds_GetLess(h, 1, k); }},
    {TDF_GetEqualOrLess, "GetEqualOrLess",
     [](qint32 h, const QByteArray& k) { return ttds_GetEqualOrLess(h, 1, k); }},
    {TDF_GetFirst, "GetFirst", [](qint32 h, const QByteArray&) { return ttds_GetFirst(h, 1); }},
    {TDF_GetLast, "GetLast", [](qint32 h, const QByteArray&) { return ttds_GetLast(h, 1); }},
};

constexpr qint32 Transient_Statuses[] = {1202, 1203, 1204, 1003, 1004};
constexpr int Transient_Attempts = 5;
constexpr int Lost_Attempts = 2;
constexpr qsizetype Trace_Record_Chars = 40;
constexpr qsizetype Trace_Line_Chars = 255;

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
    if (operation->code == TDF_Insert || operation->code == TDF_Update) {
        attempt.sent = QByteArray(record.data(), length);
        attempt.reply = attempt.sent;
        status = operation->code == TDF_Insert ? ttds_Insert(handle, attempt.sent)
                                               : ttds_Update(handle, attempt.sent);
    } else if (operation->code == TDF_Delete) {
        status = ttds_Delete(handle);
    } else {
        attempt.reply = operation->read(handle, key);
        status = ttds_Result(handle);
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
