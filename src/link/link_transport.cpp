/*
 * Moves the packet layer's bytes over a serial port or a TCP connection, chosen by ComPort in
 * Link_Transport_For. Both transports hold a reference to the caller's record, which must
 * therefore outlive them. A serial receive takes only what already waits in the port, so its
 * caller paces the passes with pause and bounds the time; a TCP receive does its own waiting.
 * Serial_Write also serves the modem dialling.
 */
#include "link/link_transport.h"

#include "link/link_open.h"
#include "link/link_record.h"
#include "link/modem_dialling.h"
#include "platform/comport/comport.h"
#include "platform/program_state.h"
#include "platform/services.h"
#include "platform/tcp_connections.h"
#include "platform/timeouts.h"

#include <QThread>

namespace {

constexpr int Serial_Read_Size = 4096;
constexpr int Tcp_Receive_Size = 2048;
constexpr int Serial_Poll_MSec = 25;
constexpr int Partial_Write_Pause_MSec = 10;
constexpr int Reconnect_Pause_MSec = 10000;
// A line that keeps sending is not drained for ever.
constexpr qsizetype Discard_Limit = 65536;

// The Link_Error arguments stay untouched here, and receive gives true in every case, so a silent
// line shows only as no new bytes.
class Serial_Transport final : public Link_Transport {
public:
    explicit Serial_Transport(KVKommunikationsStruktur& link) : link(link) {}

    qint32 line_ready(bool abortable) override {
        if (link.Handshake != 0 && ComGetCTSStatus(link.Handle) == 0) {
            TimeOutRec wait;
            wait.Seconds = link.TimeOut;
            TimeOut_Start(wait);
            // With abortable false, only CTS or the end of TimeOut leaves this loop.
            for (;;) {
                if (TimeOut_Expired(wait))
                    return Link_No_CTS;
                if (abortable && Abort_Flag != 0)
                    return Link_Aborted;
                if (ComGetCTSStatus(link.Handle) == 1)
                    break;
                QThread::yieldCurrentThread();
            }
        }
        if (link.Modem != 0 && ComCarrier(link.Handle) == 0) {
            qint32 dialled = 0;
            ModemAnwahl(link, dialled);
            // The carrier is read again instead of trusting dialled, so a line that dropped
            // straight after CONNECT is still reported as without carrier.
            if (ComCarrier(link.Handle) == 0)
                return Link_No_Carrier;
        }
        return Link_OK;
    }

    bool discard_input(Link_Error&) override {
        char buffer[Serial_Read_Size];
        qsizetype dropped = 0;
        // The port is asked anew after each read, so bytes that arrive meanwhile are dropped too.
        // The limit is tested before a read: at 65535 dropped bytes one more read of up to 4096
        // still follows.
        for (int waiting = ComStatus(link.Handle); waiting > 0 && dropped < Discard_Limit;
             waiting = ComStatus(link.Handle)) {
            const int got = ComRead(link.Handle, buffer, qMin(waiting, Serial_Read_Size));
            // Without this exit, a port that reports waiting bytes but yields none would keep the
            // loop running, as dropped would not grow.
            if (got <= 0)
                break;
            dropped += got;
        }
        return true;
    }

    qint32 write(QByteArrayView bytes, Link_Error&) override {
        return Serial_Write(link.Handle, bytes, link.TimeOut, 0);
    }

    bool receive(QByteArray& into, Link_Error&) override {
        const int waiting = ComStatus(link.Handle);
        if (waiting > 0) {
            char buffer[Serial_Read_Size];
            const int got = ComRead(link.Handle, buffer, qMin(waiting, Serial_Read_Size));
            if (got > 0)
                into.append(buffer, got);
        }
        return true;
    }

    void pause() override { ComSleepMS(link.Handle, Serial_Poll_MSec); }

private:
    KVKommunikationsStruktur& link;
};

// There is no CTS or carrier to wait for, and pause is empty because the waiting happens inside
// Tcp_Receive.
class Tcp_Transport final : public Link_Transport {
public:
    explicit Tcp_Transport(KVKommunikationsStruktur& link) : link(link) {}

    qint32 line_ready(bool) override { return Link_OK; }

    bool discard_input(Link_Error& error) override { return Tcp_Discard_Input(link.Handle, error); }

    qint32 write(QByteArrayView bytes, Link_Error& error) override {
        return Tcp_Send(link.Handle, bytes, error) ? Link_OK : Link_Write_Failed;
    }

    bool receive(QByteArray& into, Link_Error& error) override {
        // The window stays alive while the logger is silent, and a Close ends the wait.
        return Tcp_Receive(link.Handle, Tcp_Receive_Size, into, error, Stop_Requested);
    }

    void pause() override {}

private:
    KVKommunikationsStruktur& link;
};

} // namespace

std::unique_ptr<Link_Transport> Link_Transport_For(KVKommunikationsStruktur& link) {
    if (link.ComPort > 0)
        return std::make_unique<Serial_Transport>(link);
    return std::make_unique<Tcp_Transport>(link);
}

// rest is the unsent tail: when 12 of 20 bytes go out, the next try starts at byte 12 with 8 left.
// A count of 0 is no error and is tried again until the time is up. The first write comes before
// both tests, so a text that goes out whole gives 0 even when a stop is pending.
qint32 Serial_Write(qint32 handle, QByteArrayView text, qint32 seconds, qint32 settle_ms) {
    TimeOutRec wait;
    wait.Seconds = seconds;
    TimeOut_Start(wait);
    QByteArrayView rest = text;
    for (;;) {
        const int written = ComWrite(handle, rest.data(), static_cast<int>(rest.size()));
        if (written < 0)
            return Link_Write_Failed;
        if (written >= rest.size())
            return Link_OK;
        ComSleepMS(handle, Partial_Write_Pause_MSec);
        rest = rest.sliced(written);
        if (TimeOut_Expired(wait))
            return Link_Write_Failed;
        if (Stop_Requested())
            return Link_Aborted;
        if (settle_ms > 0)
            ComSleepMS(handle, settle_ms);
    }
}

// The close must come first: Open_Link_Quietly resets Handle without closing it, so the old port
// or connection would stay open with its number lost.
bool Link_Reconnect(KVKommunikationsStruktur& link) {
    CloseComPort(link);
    // The window stays alive through the pause, as through every plain wait.
    Wait_MSec(Reconnect_Pause_MSec);
    return Open_Link_Quietly(link);
}
