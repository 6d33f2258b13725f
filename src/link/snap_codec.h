#pragma once

// SNAP frames as the loggers speak them: sync 0x54, HDB2, HDB1, destination, source, an optional
// length word, the data field (padding blanks first, then the data reversed) and the check.
// Every multi-byte number is high byte first. Pure functions: no state, no input or output.

#include <QByteArray>
#include <QByteArrayView>
#include <QtGlobal>

inline constexpr char SNAP_Sync = 0x54;
inline constexpr quint16 SNAP_PC_Address = 0xFFFF;

// Check methods (EDM) the codec knows.
inline constexpr qint32 SNAP_EDM_Sum = 2;
inline constexpr qint32 SNAP_EDM_CRC = 4;

// ACK codes of the header.
inline constexpr qint32 SNAP_No_Ack = 0;
inline constexpr qint32 SNAP_Ack_Requested = 1;
inline constexpr qint32 SNAP_Ack = 2;
inline constexpr qint32 SNAP_Nak = 3;

// The longest data a frame can carry: the length word is 16 bits.
inline constexpr qsizetype SNAP_Max_Data = 0xFFFF;

struct SNAP_HDB2 {
    qint32 DAB = 0;
    qint32 SAB = 0;
    qint32 PFB = 0;
    qint32 ACK = 0;
};

struct SNAP_HDB1 {
    qint32 CMD = 0;
    qint32 EDM = 0;
    qint32 NDB = 0;
};

// Each value is cut to its field width before it is placed.
quint8 Create_HDB2(qint32 dab, qint32 sab, qint32 pfb, qint32 ack);
quint8 Create_HDB1(qint32 cmd, qint32 edm, qint32 ndb);
SNAP_HDB2 Decode_HDB2(quint8 hdb2);
SNAP_HDB1 Decode_HDB1(quint8 hdb1);

QByteArray SNAP_Word_to_String(quint16 value);
// The first two bytes, high byte first; missing bytes count as 0.
quint16 SNAP_String_to_Word(QByteArrayView bytes);

// Plain sum modulo 256 (EDM 2).
quint8 LRC(QByteArrayView bytes);
// CRC-16/XMODEM: polynomial 0x1021, initial 0, no reflection, no final xor (EDM 4).
quint16 SNAP_CRC16(QByteArrayView bytes);

// (size - length) blanks, then the data reversed; size below the length gives no padding.
QByteArray Build_SNAP_Data(QByteArrayView data, qsizetype size);
QByteArray Rebuild_Org_Data(QByteArrayView bytes);

// The frame for data; empty when the data is longer than SNAP_Max_Data. An EDM other than 2 or
// 4 appends no check.
QByteArray Build_SNAP(quint16 source, quint16 destination, qint32 ack, qint32 edm,
                      QByteArrayView data);

// Length of the whole frame whose sync byte stands first in head, judged by its header alone:
// 0 when the header is not one the decoder accepts or too few bytes are there to tell.
qsizetype SNAP_Frame_Length(QByteArrayView head);

// 1 when a complete frame with a valid check stands at the head of buffer after the junk before
// it was dropped; the frame itself stays there (SNAP_Frame_Length tells how long it is). 0 while
// no frame is complete: the buffer keeps everything from the first candidate sync byte on. The
// data is the whole data field reversed, so class padding ends up at its end. Source, ACK and
// data are reset first; destination is written only on success.
qint32 Decode_SNAP_Record(QByteArray& buffer, quint16& source, quint16& destination, qint32& ack,
                          QByteArray& data);
