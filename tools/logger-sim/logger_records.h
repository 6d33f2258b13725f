#pragma once

#include "station.h"

#include <QByteArray>

// The records the logger answers value and state requests with, built from what it keeps.

// The values of a wind group in its record: 2-minute and 10-minute average, minimum, maximum.
constexpr int Wind_Values = 6;

// The logger's integers are little-endian.
void Append_U32(QByteArray& record, quint32 value);

// Its clock, then one value per channel in use, 10 × channel + 0.25 (channels from 1).
QByteArray Instant_Values(const Station& station);
// As the instant values, with 100 × channel + 0.5.
QByteArray Raw_Values(const Station& station);
// The 220-byte record: wind pairs 1 and 2, their channels from the station block.
QByteArray Wind_Data(const Station& station);
// The 364-byte record, from the station block, the firmware and the channels in use.
QByteArray Station_Status(const Station& station);
// Its code: 23, then the code itself.
QByteArray Code_Reply(quint8 code);
