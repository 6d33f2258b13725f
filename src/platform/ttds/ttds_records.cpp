// Record calls: insert, update, delete, the positioning reads and ttds_Result.
#include "platform/ttds/ttds.h"
#include "platform/ttds/ttds_session.h"

namespace {

// What a read starts from and so what is bound to its statement: the caller's key, nothing at all,
// or the key of the current record.
enum class Start { Key, Ends, Position };

// One row describes one positioning call, so that Read serves them all: the statement to run, the
// value to bind and the status of an empty result.
struct Read_Kind {
    Ttds_Statement statement;
    Start start;
    qint32 nothing; // status when no record qualifies
};

// An exact match that fails reports a missing key; the other kinds search in a direction and
// report the end of the file instead.
constexpr Read_Kind Equal{Ttds_Statement::Get_Equal, Start::Key, Ttds_Key_Not_Found};
constexpr Read_Kind Greater{Ttds_Statement::Get_Greater, Start::Key, Ttds_End_Of_File};
constexpr Read_Kind Equal_Or_Greater{Ttds_Statement::Get_Equal_Or_Greater, Start::Key,
                                     Ttds_End_Of_File};
constexpr Read_Kind Less{Ttds_Statement::Get_Less, Start::Key, Ttds_End_Of_File};
constexpr Read_Kind Equal_Or_Less{Ttds_Statement::Get_Equal_Or_Less, Start::Key, Ttds_End_Of_File};
constexpr Read_Kind First{Ttds_Statement::Get_First, Start::Ends, Ttds_End_Of_File};
constexpr Read_Kind Last{Ttds_Statement::Get_Last, Start::Ends, Ttds_End_Of_File};
// Next and Previous are the keyed statements with the current key as their bound. With keys 10, 20
// and 30 and the position on 20, Next asks for the first key above 20 and gets 30, even if 20 has
// been deleted since.
constexpr Read_Kind Next{Ttds_Statement::Get_Greater, Start::Position, Ttds_End_Of_File};
constexpr Read_Kind Previous{Ttds_Statement::Get_Less, Start::Position, Ttds_End_Of_File};

// Keyed and end reads set the position, or lose it when they find nothing; a step past either
// end keeps it, so that the scan can turn round.
qint32 Read(Ttds_File& file, const Read_Kind& kind, qint32 key_number, const QByteArray& key,
            QByteArray& record) {
    // The single key has number 1. A step carries no key number from its caller, so the test
    // leaves it out.
    if (kind.start != Start::Position && key_number != 1)
        return Ttds_Bad_Argument;
    if (kind.start == Start::Position && !file.position)
        return Ttds_No_Position;
    Ttds_Run run;
    // The caller's key is brought to the file's width first, since stored keys have exactly that
    // width and compare byte by byte.
    const QByteArray wanted = kind.start == Start::Key ? Ttds_Key(file, key) : QByteArray();
    switch (kind.start) {
    case Start::Key:
        run = Ttds_Exec(file, kind.statement, {wanted});
        break;
    case Start::Ends:
        run = Ttds_Exec(file, kind.statement, {});
        break;
    case Start::Position:
        run = Ttds_Exec(file, kind.statement, {*file.position});
        break;
    }
    // A failed statement leaves the position alone, so a read that met a lock can be repeated from
    // the same place.
    if (run.status != Ttds_Ok)
        return run.status;
    const bool found = run.next();
    if (found) {
        // The bytes are copied out here because finish() gives up the row they lie in.
        record = run.value(0);
        // An equal match has the wanted key: no copy of it.
        file.position =
            kind.statement == Ttds_Statement::Get_Equal ? wanted : record.left(file.key_width);
    } else if (kind.start != Start::Position) {
        file.position.reset();
    }
    run.finish(); // ends SQLite's read transaction
    return found ? Ttds_Ok : kind.nothing;
}

// Gives the record, or an empty array when there is none. The reason is kept in the file for
// ttds_Result, as the return value has no room for it.
QByteArray Read_Call(qint32 handle, const Read_Kind& kind, qint32 key_number,
                     const QByteArray& key) {
    Ttds_File* file = Ttds_Find_File(handle);
    if (!file)
        return {};
    QByteArray record;
    file->result =
        Ttds_Connected(*file) ? Read(*file, kind, key_number, key, record) : Ttds_Not_Connected;
    return record;
}

// Writes need an open file on a live connection.
Ttds_File* Writable(qint32 handle) {
    Ttds_File* file = Ttds_Find_File(handle);
    return file && Ttds_Connected(*file) ? file : nullptr;
}

// Turns the run of an update or delete into a status. It addresses one key, so it changes one row
// or none.
qint32 Changed(Ttds_Run run) {
    if (run.status != Ttds_Ok)
        return run.status;
    // The count is taken before finish(), which drops the server's result and the count with it.
    const int rows = run.rows_affected();
    run.finish();
    // Another workstation removed the current record meanwhile.
    return rows == 1 ? Ttds_Ok : Ttds_No_Position;
}

} // namespace

qint32 ttds_Insert(qint32 handle, const QByteArray& record) {
    Ttds_File* file = Writable(handle);
    if (!file)
        return Ttds_Not_Connected;
    // The key is cut from the front of the record, so a shorter record has no complete key.
    if (record.size() < file->key_width)
        return Ttds_Bad_Argument;
    const QByteArray key = record.left(file->key_width);
    Ttds_Run run = Ttds_Exec(*file, Ttds_Statement::Insert, {key, record});
    if (run.status != Ttds_Ok)
        return run.status;
    run.finish();
    // The new record becomes the current one; after a failure, such as a duplicate key, the old
    // position still stands.
    file->position = key;
    return Ttds_Ok;
}

// Replaces the current record, key included: the old key in the position finds the row, the new
// one comes from the record.
qint32 ttds_Update(qint32 handle, const QByteArray& record) {
    Ttds_File* file = Writable(handle);
    if (!file)
        return Ttds_Not_Connected;
    if (record.size() < file->key_width)
        return Ttds_Bad_Argument;
    if (!file->position)
        return Ttds_No_Position;
    const QByteArray key = record.left(file->key_width);
    const qint32 status =
        Changed(Ttds_Exec(*file, Ttds_Statement::Update, {key, record, *file->position}));
    // The position follows a changed key. With 20 rewritten as 25, a following GetNext continues
    // above 25.
    if (status == Ttds_Ok)
        file->position = key;
    return status;
}

qint32 ttds_Delete(qint32 handle) {
    Ttds_File* file = Writable(handle);
    if (!file)
        return Ttds_Not_Connected;
    if (!file->position)
        return Ttds_No_Position;
    // The position stays on the removed key: GetNext goes on from there.
    return Changed(Ttds_Exec(*file, Ttds_Statement::Delete, {*file->position}));
}

QByteArray ttds_GetEqual(qint32 file, qint32 key_number, const QByteArray& key) {
    return Read_Call(file, Equal, key_number, key);
}

QByteArray ttds_GetGreater(qint32 file, qint32 key_number, const QByteArray& key) {
    return Read_Call(file, Greater, key_number, key);
}

QByteArray ttds_GetEqualOrGreater(qint32 file, qint32 key_number, const QByteArray& key) {
    return Read_Call(file, Equal_Or_Greater, key_number, key);
}

QByteArray ttds_GetLess(qint32 file, qint32 key_number, const QByteArray& key) {
    return Read_Call(file, Less, key_number, key);
}

QByteArray ttds_GetEqualOrLess(qint32 file, qint32 key_number, const QByteArray& key) {
    return Read_Call(file, Equal_Or_Less, key_number, key);
}

QByteArray ttds_GetFirst(qint32 file, qint32 key_number) {
    return Read_Call(file, First, key_number, {});
}

QByteArray ttds_GetLast(qint32 file, qint32 key_number) {
    return Read_Call(file, Last, key_number, {});
}

QByteArray ttds_GetNext(qint32 file) {
    return Read_Call(file, Next, 1, {});
}

QByteArray ttds_GetPrev(qint32 file) {
    return Read_Call(file, Previous, 1, {});
}

// Lets the reads of a local file share one transaction until ttds_End_Reads. Calls do not nest: a
// second one changes nothing, and the first ttds_End_Reads ends it. An unknown handle or a server
// file is passed over.
void ttds_Begin_Reads(qint32 handle) {
    if (Ttds_File* file = Ttds_Find_File(handle))
        Ttds_Hold_Reads(*file, true);
}

void ttds_End_Reads(qint32 handle) {
    if (Ttds_File* file = Ttds_Find_File(handle))
        Ttds_Hold_Reads(*file, false);
}

// A handle that is not open has no connection either.
qint32 ttds_Result(qint32 handle) {
    // Inserts, updates and deletes return their status directly and leave this one as the last
    // read set it.
    const Ttds_File* file = Ttds_Find_File(handle);
    return file ? file->result : Ttds_Not_Connected;
}
