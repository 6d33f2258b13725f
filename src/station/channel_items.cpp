/*
 * Builds a channel's list text; the prefix, such as "S07" and three blanks, puts the sensor name
 * at index 6.
 */
#include "station/channel_items.h"

#include "platform/cp1252.h"
#include "records/channel_tables.h"

QString Channel_Item_Text(qint32 channel_number) {
    QString text = QStringLiteral("S%1   ").arg(channel_number, 2, 10, QLatin1Char('0'));
    // A number outside the table gets the prefix alone.
    if (channel_number >= 1 && channel_number <= Channel_Count)
        text += Get_Text(Channel_Tables.Channel_Sensor[channel_number - 1]);
    return text;
}
