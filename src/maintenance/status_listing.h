#pragma once

// The status history of one station as a text: per record of the station its number, day and
// time and the names of its status bits, and before the first record of each reading run a line
// of minus signs between empty lines. Lines end in CR LF.

#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

// history: the bytes of the history file, an incomplete last record ignored. A record belongs to
// the station when it holds the station number as the writer stores it, its low 16 bits.
QString Status_Listing(QByteArrayView history, qint32 station);
