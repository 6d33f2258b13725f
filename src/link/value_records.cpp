/*
 * Checks two things in logger data before they are used: a channel index and the check sum behind
 * a record.
 */
#include "link/value_records.h"

namespace {
constexpr qsizetype Sum_Size = 4;
} // namespace

qint32 Wind_Kanal(const Wind_Gruppe& group) {
    const qint32 channel = group.Kanal;
    return channel >= 0 && channel < Channel_Count ? channel : -1;
}

qint32 Check_Record_Sum(QByteArray& data) {
    const qsizetype body = qMax<qsizetype>(data.size() - Sum_Size, 0);
    quint32 stored = 0;
    // From the last byte down: a tail of 01 02 00 00 gives 0x0201, 513.
    for (qsizetype i = data.size(); i-- > body;)
        stored = (stored << 8) | static_cast<quint8>(data[i]);
    quint32 sum = 0;
    for (qsizetype i = 0; i < body; ++i)
        sum += static_cast<quint8>(data[i]);
    if (stored != sum)
        return 0;
    data.truncate(body);
    return 1;
}
