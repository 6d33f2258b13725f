#pragma once

// The three data files (named in src/platform/data_file_names.h) and the program-wide state of the
// data store.
//
// While the program runs, no descriptor of an open data file or of its side files (-wal, -shm,
// -journal) exists outside SQLite's own connection: SQLite's locks are POSIX locks, and the kernel
// ends all of a process's locks on a file as soon as any descriptor of it in the process closes.
// Another instance would then take itself for the last user and remove the log with our later
// saves in it. So every path the user chooses, or that is kept from an earlier choice, passes
// Chosen_Path_Allowed (src/platform/chosen_path.h) before anything opens, creates, renames or cuts
// it; File_Dialog does so for every path its dialog gives.

#include <QString>
#include <QtGlobal>

#include <array>

struct TDF_File {
    qint32 Record_Length = 0;
    QString File_Name;      // handed to the record manager as is: 256 characters, blank-padded
    qint32 File_Handle = 0; // 0 when not open
};

constexpr int TDF_Station_Entry = 0;
constexpr int TDF_Modem_Entry = 1;
constexpr int TDF_Sensor_Entry = 2;
extern std::array<TDF_File, 3> TDF_Files;

extern qint32 TTDS_Connection; // record-server connection, 0 = none (local mode, or dropped)
extern qint32 TTDS_Quiet;      // 1: a failed connect shows no box (during a reconnect)

// Operation codes of TDF_Station, TDF_Sensor and TDF_Modem.
constexpr qint32 TDF_Insert = 2;
constexpr qint32 TDF_Update = 3;
constexpr qint32 TDF_Delete = 4;
constexpr qint32 TDF_GetEqual = 5;
constexpr qint32 TDF_GetNext = 6;
constexpr qint32 TDF_GetPrevious = 7;
constexpr qint32 TDF_GetGreater = 8;
constexpr qint32 TDF_GetEqualOrGreater = 9;
constexpr qint32 TDF_GetLess = 10;
constexpr qint32 TDF_GetEqualOrLess = 11;
constexpr qint32 TDF_GetFirst = 12;
constexpr qint32 TDF_GetLast = 13;

// The waits of the retries and of the reconnect. Fixed in the program; tests shorten them.
struct TDF_Timing {
    qint32 Retry_Pause_MSec = 1000;
    qint32 Reconnect_Pause_Sec = 15;
    qint32 Reconnect_Limit_Sec = 60;
};
extern TDF_Timing TDF_Waits;

// Names by Server_Mode (bare on the server, else in Data_Directory), record lengths, handles 0.
void Init_TDF_Table();
