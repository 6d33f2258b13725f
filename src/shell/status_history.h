#pragma once

// The history of the status words that come with a logger's stored data: "DX.DAT" in the current
// directory, 20-byte records without a header, cut back to its newer half when it is full.

#include "platform/workplace_files.h" // Status_History_File, Status_History_Trim_File

#include <QtGlobal>
#include <cstddef>

#pragma pack(push, 1)
struct StatusHistoryRecord {
    double Zeit;           // OLE date of the data record that carried the status
    qint32 Stationsnummer; // 0 to 65535
    qint32 Status;         // bits as Status_Format names them
    qint32 Erster_Eintrag; // 1 for the first record of a caller's run
};
#pragma pack(pop)

static_assert(sizeof(StatusHistoryRecord) == 20);
static_assert(offsetof(StatusHistoryRecord, Stationsnummer) == 8);
static_assert(offsetof(StatusHistoryRecord, Status) == 12);
static_assert(offsetof(StatusHistoryRecord, Erster_Eintrag) == 16);

// An append that finds this many records keeps the records from Status_History_Kept_From on.
constexpr qint64 Status_History_Limit = 10000;
constexpr qint64 Status_History_Kept_From = 5000;

// Appends one record; counter is the caller's count of records in its run (0 at its start),
// raised by one before the file is touched. Failures only write the fault line.
void DX_Store_Status(qint32 status, double time, quint16 station, qint32& counter);
