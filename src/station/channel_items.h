#pragma once

// The items that name a channel in the lists of the station window's pages.

#include <QString>
#include <QtGlobal>

// "S" + two-digit number + three blanks + the channel's 32-character sensor name.
QString Channel_Item_Text(qint32 channel_number);
