#pragma once

// The two ways a station command travels over an open link, with their tries, pauses and
// Abort_Flag tests. Pending window messages are dispatched before every such test, so that a
// window's Close or Stop pressed meanwhile counts before the next request goes out. Nothing here
// shows anything.

#include "link/station_command_table.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QtGlobal>

struct KVKommunikationsStruktur;

// The packet data of a command: its code, then its arguments (its fixed text when it has one).
// Empty when the arguments do not have the row's size, so that a wrong request is never sent.
QByteArray Command_Data(const Station_Command& command, QByteArrayView arguments = {});

// The acknowledged scheme on complete packet data: the ACK value of the last try, 2 when the
// logger accepted. Abort_Flag ends it with 1 before the first try or between a send and its read,
// else with the previous try's value. Empty data, which has no command, is not sent: 0.
qint32 Acknowledged_Transfer(KVKommunikationsStruktur& link, const QByteArray& data);

using SNAP_Reader = qint32 (*)(KVKommunikationsStruktur&, QByteArray&, qint32&);

// The request, value and single transfers: true with the reply's data; false after the last try,
// on Abort_Flag or for empty data, reply then empty. A reply with ACK 3 is a failed try.
bool Request_Transfer(KVKommunikationsStruktur& link, Transfer transfer, const QByteArray& data,
                      QByteArray& reply, SNAP_Reader read);
bool Request_Transfer(KVKommunikationsStruktur& link, Transfer transfer, const QByteArray& data,
                      QByteArray& reply);

// Tries are counted after each failure: Retries + 1 in all, one when Retries is negative.
bool Another_Try(const KVKommunikationsStruktur& link, qint32 tries);

// The pause after a failed try of the paused transfers, also over TCP.
void Command_Pause(const KVKommunikationsStruktur& link);
