// Key lists: ttds_SetBrowse, ttds_Browse and ttds_Keys.
#include "platform/ttds/ttds.h"
#include "platform/ttds/ttds_session.h"

#include <QVariant>

#include <limits>

namespace {

const QByteArray Entry_End = QByteArrayLiteral("\r\n");

// One statement: the keys come from one snapshot of the file, off the key's index (on the server
// prepared and in binary, under the same time limit as every server call).
qint32 All_Keys(Ttds_File& file, QList<QByteArray>& keys) {
    // The statement takes a row limit, so the largest qint32, 2147483647, stands in for no limit
    // and the browse's own statement serves here too.
    Ttds_Run run =
        Ttds_Exec(file, Ttds_Statement::Browse_First, {std::numeric_limits<qint32>::max()});
    if (run.status != Ttds_Ok)
        return run.status;
    while (run.next())
        keys.append(run.value(0));
    run.finish();
    return Ttds_Ok;
}

} // namespace

qint32 ttds_SetBrowse(qint32 handle, const QString& description) {
    Ttds_File* file = Ttds_Find_File(handle);
    if (!file || !Ttds_Connected(*file))
        return Ttds_Not_Connected;
    const QStringList parts = description.split(QLatin1Char(';'));
    // For a file with 32-byte keys "1;32;s" passes, as does " 1; 32 ;S". A width that is no number
    // becomes 0 and matches no layout.
    const bool valid = parts.size() == 3 && parts[0].trimmed() == QLatin1String("1") &&
                       parts[1].trimmed().toInt() == file->key_width &&
                       parts[2].trimmed().compare(QLatin1String("s"), Qt::CaseInsensitive) == 0;
    // A refused description also withdraws an earlier valid one, so ttds_Browse then gives nothing
    // until a valid one is set.
    file->browse_ready = valid;
    // With no last key, even Ttds_Browse_Next starts at the first key.
    file->browse_last.clear();
    return valid ? Ttds_Ok : Ttds_Bad_Argument;
}

QByteArray ttds_Browse(qint32 handle, qint32 direction, qint32 key_number, qint32 max_count,
                       qint32& count) {
    count = 0;
    Ttds_File* file = Ttds_Find_File(handle);
    const bool known_direction = direction == Ttds_Browse_First || direction == Ttds_Browse_Next;
    if (!file || !Ttds_Connected(*file) || !file->browse_ready || !known_direction ||
        key_number != 1 || max_count < 1)
        return {};
    const bool from_start = direction == Ttds_Browse_First || file->browse_last.isEmpty();
    Ttds_Run run =
        from_start ? Ttds_Exec(*file, Ttds_Statement::Browse_First, {max_count})
                   : Ttds_Exec(*file, Ttds_Statement::Browse_Next, {file->browse_last, max_count});
    if (run.status != Ttds_Ok)
        return {};
    QByteArray chunk;
    while (run.next()) {
        const QByteArray key = run.value(0);
        chunk += key + Entry_End;
        // The handle remembers where the chunk ended. With three keys and max_count 2, the first
        // call counts 2, the next 1 and a further one 0; an empty chunk leaves the position alone,
        // so later calls go on from the last key.
        file->browse_last = key;
        ++count;
    }
    run.finish();
    return chunk;
}

qint32 ttds_Keys(qint32 handle, qint32 key_number, QList<QByteArray>& keys) {
    // Emptied before the checks, so that a refused call leaves no keys of an earlier read.
    keys.clear();
    Ttds_File* file = Ttds_Find_File(handle);
    if (!file || !Ttds_Connected(*file))
        return Ttds_Not_Connected;
    if (key_number != 1)
        return Ttds_Bad_Argument;
    return All_Keys(*file, keys);
}
