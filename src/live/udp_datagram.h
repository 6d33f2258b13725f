#pragma once

// The station's value datagram taken apart: no sockets, no windows.

#include "link/value_records.h"

#include <QByteArrayView>

// What the PC sends to ask the station for its datagrams.
inline constexpr char UDP_Request_Text[] = "MMEPJT";

// False, record untouched, for a datagram that carries no time stamp (fewer than 4 bytes) or is
// the request text itself, which reaches the window when the station's host is this PC.
// Otherwise record holds the time stamp and every whole value the datagram carries, in PC order,
// at most 60; the rest of the record is fill bytes (0x20) and trailing bytes are ignored.
bool Datagram_To_Record(QByteArrayView datagram, MomentanwertRecord& record);
