#pragma once

// The packet layer: one SNAP request out, one reply in, over the open link of a link record.
// Results are the codes of link_codes.h. None of these dispatches window messages itself; a modem
// dialling that a write or read starts does.

#include <QByteArray>
#include <QtGlobal>

struct KVKommunikationsStruktur;

// Frames data to Address from 0xFFFF with the sum check and writes it, after dropping whatever
// waits unread on the link, so that a late reply to an earlier try is never taken for the next.
// 0, 1021, 1101, 1102, 1996. Over TCP a failed send reconnects: 0 (the frame lost) or 1021.
qint32 SNAP_Print(KVKommunikationsStruktur& link, QByteArray data, const qint32& ack);

// Collects bytes until a valid frame has arrived within TimeOut. 0 with its data (the whole data
// field) and ACK; 1371 for a frame not to 0xFFFF or not from Address (Address 0 takes any);
// 1101, 1102, 1111, 1996. Data is emptied on 1371, 1111 after the time-out and 1996, and left as
// passed on 1101, 1102 and a failed TCP receive.
qint32 SNAP_Read(KVKommunikationsStruktur& link, QByteArray& data, qint32& ack);
// SNAP_Read without the source test, for the request to address 0; a TCP receive failure gives
// 1111 without a reconnect, and on 1371 the data keep the frame's.
qint32 SNAP_Read_All_Adr(KVKommunikationsStruktur& link, QByteArray& data, qint32& ack);

// Writes a raw text to the serial port, for the modem initialisation: 0, 1021, 1996.
qint32 COMPrint_Modem(KVKommunikationsStruktur& link, const QByteArray& text);
