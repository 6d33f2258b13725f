#pragma once

// The packet layer's one way to move bytes through the open link of a record: a serial port (a
// modem perhaps behind it) and a TCP connection differ only behind this interface. A transport
// reads the record at every call, so a reconnect that changes Handle carries over.

#include "link/link_codes.h"

#include <QByteArray>
#include <QByteArrayView>
#include <memory>

struct KVKommunikationsStruktur;

class Link_Transport {
public:
    virtual ~Link_Transport() = default;

    // Before a write or a read: a serial line waits for CTS under RTS / CTS (abortable or not)
    // and dials a modem that has no carrier. A result code; 0 lets the transfer go on.
    virtual qint32 line_ready(bool abortable) = 0;
    // Drops what arrived and was not read; false when the link turned out broken meanwhile.
    virtual bool discard_input(Link_Error& error) = 0;
    // 0, 1021 (error says why over TCP) or 1996.
    virtual qint32 write(QByteArrayView bytes, Link_Error& error) = 0;
    // Appends what has arrived, perhaps nothing; false when a receive failed.
    virtual bool receive(QByteArray& into, Link_Error& error) = 0;
    // Between two passes of a read.
    virtual void pause() = 0;
};

std::unique_ptr<Link_Transport> Link_Transport_For(KVKommunikationsStruktur& link);

// Writes text to a serial port, after a partial write the rest following 10 ms pauses (plus
// settle_ms before each further try), all of it within seconds. 0, 1021, or 1996 when the stop
// test between two tries answers yes.
qint32 Serial_Write(qint32 handle, QByteArrayView text, qint32 seconds, qint32 settle_ms);

// Closes the link, waits 10 s without dispatching messages and opens it again; false when the
// reopen failed.
bool Link_Reconnect(KVKommunikationsStruktur& link);
