#pragma once

// The record manager: keyed files of fixed-length records, local (one SQLite database per file)
// or on the record server (PostgreSQL). Records and keys are byte strings; keys compare byte by
// byte. Every call comes from one thread.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

// Statuses of the record calls.
constexpr qint32 Ttds_Ok = 0;
constexpr qint32 Ttds_IO_Error = 2;
constexpr qint32 Ttds_Key_Not_Found = 4; // a GetEqual that finds nothing
constexpr qint32 Ttds_Duplicate_Key = 5;
constexpr qint32 Ttds_No_Position = 8; // Update, Delete, GetNext, GetPrev without a current record
constexpr qint32 Ttds_End_Of_File = 9; // a search or a scan that finds nothing
constexpr qint32 Ttds_File_Not_Found = 12;
constexpr qint32 Ttds_Bad_Argument = 22; // key number, record shorter than its key, browse text
constexpr qint32 Ttds_Not_Our_File = 30; // ttds_Open: a database of another program
constexpr qint32 Ttds_Locked = 99;
constexpr qint32 Ttds_Connection_Lost = 1200; // the connection broke during this call
constexpr qint32 Ttds_Not_Connected = 1201;   // the handle has no live connection (any more)
constexpr qint32 Ttds_Conflict = 1202;        // serialization failure
constexpr qint32 Ttds_Deadlock = 1203;
constexpr qint32 Ttds_Cancelled = 1204;

// Failure results of ttds_Connect.
constexpr qint32 Ttds_Server_Unreachable = -1;
constexpr qint32 Ttds_Login_Refused = -2;

// Connection: 1 or more, or a failure code below 1. The last argument is reserved (0).
qint32 ttds_Connect(const QString& address, qint32 port, const QString& application,
                    const QString& user, const QString& password, qint32 reserved);
QString ttds_ErrorMessage(qint32 code);
// Closes the connection's files too; harmless for 0 and for a connection already gone.
void ttds_Disconnect(qint32 connection);
void ttds_Ping(qint32 connection);

// connection 0 opens a local file (the full path), else the file of that name on the server.
// Trailing blanks of the name do not count; the mode is 1. File handle: 1 or more, or the
// status of the failure, negated.
qint32 ttds_Open(qint32 connection, const QString& file_name, qint32 mode);
void ttds_CloseAll(qint32 connection);

// Whether path leads to a local file open here or to one of SQLite's side files beside it
// ("-wal", "-shm", "-journal"), however it is spelt: another folder name, a link, a symbolic
// link. Found by stat alone: any descriptor of such a file that the process closed would end
// every lock SQLite holds on it. A path whose symbolic links end in the folder of an open file,
// under its name or a side file's in any case, leads to it too, whether a file is there or not.
// On the record server no file is local.
bool Ttds_Names_Open_File(const QString& path);

// The key is the record's first bytes. Update and Delete act on the current record of the
// handle, which every successful positioning call and Insert set.
qint32 ttds_Insert(qint32 file, const QByteArray& record);
qint32 ttds_Update(qint32 file, const QByteArray& record);
qint32 ttds_Delete(qint32 file);

// Reads give the record as stored (empty when there is none) and leave their status for
// ttds_Result. A key is cut or blank-padded to the file's key width.
QByteArray ttds_GetEqual(qint32 file, qint32 key_number, const QByteArray& key);
QByteArray ttds_GetGreater(qint32 file, qint32 key_number, const QByteArray& key);
QByteArray ttds_GetEqualOrGreater(qint32 file, qint32 key_number, const QByteArray& key);
QByteArray ttds_GetLess(qint32 file, qint32 key_number, const QByteArray& key);
QByteArray ttds_GetEqualOrLess(qint32 file, qint32 key_number, const QByteArray& key);
QByteArray ttds_GetFirst(qint32 file, qint32 key_number);
QByteArray ttds_GetLast(qint32 file, qint32 key_number);
QByteArray ttds_GetNext(qint32 file);
QByteArray ttds_GetPrev(qint32 file);
qint32 ttds_Result(qint32 file);

// Reads of a local file between these two calls share one read transaction: they see the file as
// it was at the first of them, and none takes the file's read lock anew. For a scan under the
// mutex, with no writes in between. No effect on a file on the server, nor on a handle not open.
void ttds_Begin_Reads(qint32 file);
void ttds_End_Reads(qint32 file);

// Browsing lists the keys only. The description is "key number;key width;s". A browse gives at
// most max_count entries in key order, each the key followed by CR LF, from the first key
// (direction 12) or after the last one given (6); count is 0 when none is left.
constexpr qint32 Ttds_Browse_First = 12;
constexpr qint32 Ttds_Browse_Next = 6;
qint32 ttds_SetBrowse(qint32 file, const QString& description);
QByteArray ttds_Browse(qint32 file, qint32 direction, qint32 key_number, qint32 max_count,
                       qint32& count);

// Every key of the file in key order (key number 1), in one read and without the records: what
// a name list needs. The status of the read; keys stays empty unless it is 0.
qint32 ttds_Keys(qint32 file, qint32 key_number, QList<QByteArray>& keys);
