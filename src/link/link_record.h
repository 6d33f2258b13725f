#pragma once

// The link record of one job: which transport, how the serial line and a modem are set up, how
// long the packet layer waits, how often a command is tried, and the logger's SNAP address.

#include <QByteArray>
#include <QByteArrayView>
#include <QtGlobal>
#include <cstddef>

struct ModemRecord;
struct StationRecord;

inline constexpr int Link_Init_Count = 5;

#pragma pack(push, 1)

// Texts are code page 1252, blank-padded, no terminator.
struct KVKommunikationsStruktur {
    qint32 Handle;    // serial handle or TCP connection number; set by OpenComPort
    qint32 ComPort;   // above 0 a COM port, else TCP
    qint32 Baud;      // bits per second
    qint32 DataBits;  // always 8
    qint32 LineCode1; // always 1, the port library's meaning
    qint32 LineCode2; // always 1; ComOpen takes it before LineCode1
    qint32 Handshake; // 0 none, 1 RTS / CTS
    qint32 TimeOut;   // seconds for CTS, one write and one reply
    qint32 Modem;     // 1: a modem on the serial port
    qint32 GSM;
    char InitString[Link_Init_Count][32];
    char DialCommand[32];
    char Phone[24];
    qint32 InitPause; // seconds after each initialisation text
    qint32 ConnectTimeOut;
    qint32 RedialPause;
    qint32 Redials; // dial attempts = Redials + 1
    qint32 Address; // 0 accepts a reply from any source
    qint32 Retries; // tries of a command = Retries + 1
    char Host[56];
    qint32 TcpPort;
};

#pragma pack(pop)

// The record is never stored: the offsets hold the field order, not a file layout.
static_assert(offsetof(KVKommunikationsStruktur, ComPort) == 4);
static_assert(offsetof(KVKommunikationsStruktur, TimeOut) == 28);
static_assert(offsetof(KVKommunikationsStruktur, InitString) == 40);
static_assert(offsetof(KVKommunikationsStruktur, DialCommand) == 200);
static_assert(offsetof(KVKommunikationsStruktur, Phone) == 232);
static_assert(offsetof(KVKommunikationsStruktur, InitPause) == 256);
static_assert(offsetof(KVKommunikationsStruktur, Address) == 272);
static_assert(offsetof(KVKommunikationsStruktur, Host) == 280);
static_assert(offsetof(KVKommunikationsStruktur, TcpPort) == 336);

// Fills every field but Handle from the station and its modem.
void InitKVKommunikationsStruktur(KVKommunikationsStruktur& link, const StationRecord& station,
                                  const ModemRecord& modem);

// Seconds that bound the TCP connect and every receive on the connection.
qint32 Tcp_Connection_TimeOut(const KVKommunikationsStruktur& link);
