/*
 * Sends one SNAP packet over a link and collects one reply, on top of the frame codec and the
 * transport chosen for the link. SNAP_Print builds the frame, clears old input and writes;
 * SNAP_Read and SNAP_Read_All_Adr share Read_Reply, which polls until a frame, a time-out, a stop
 * request or a receive error ends it. A request is a SNAP_Print followed by one of the reads, with
 * the result codes telling the caller whether to try again.
 */
#include "link/snap_packets.h"

#include "link/link_codes.h"
#include "link/link_record.h"
#include "link/link_transport.h"
#include "link/snap_codec.h"
#include "platform/debug_output.h"
#include "platform/program_state.h"
#include "platform/services.h"
#include "platform/str.h"
#include "platform/timeouts.h"

namespace {

enum class Sender { Address, Any };

qint32 Read_Reply(KVKommunikationsStruktur& link, QByteArray& data, qint32& ack, Sender sender) {
    const std::unique_ptr<Link_Transport> transport = Link_Transport_For(link);
    if (const qint32 code = transport->line_ready(false))
        return code;

    // Kept across the passes of the loop, since the decoder leaves a partial frame in it. It ends
    // with the call, and with it whatever came after the first frame.
    QByteArray received;
    TimeOutRec wait;
    wait.Seconds = link.TimeOut;
    TimeOut_Start(wait);
    for (;;) {
        Link_Error error;
        if (!transport->receive(received, error)) {
            if (sender == Sender::Address) {
                Debug_Output("SNAP_Read  TCP  Fehler: " + error.text);
                Link_Reconnect(link);
            } else {
                Debug_Output("SNAP_Read  Fehler " + Str(error.number));
            }
            return Link_No_Reply;
        }
        // Decoded apart, so that a receive failing after a partial frame leaves the caller's data.
        quint16 source = 0;
        quint16 destination = 0;
        QByteArray frame_data;
        // Decoding comes before the time-out and stop tests, so a frame completed in the last pass
        // still counts. The decoder resets ack on each pass, so the caller's ack does not survive
        // a failed read.
        if (Decode_SNAP_Record(received, source, destination, ack, frame_data)) {
            // A frame for another receiver ends the read at once; the loop does not wait for a
            // better one.
            if (destination != SNAP_PC_Address) {
                if (sender == Sender::Address)
                    data.clear();
                else
                    data = frame_data;
                return Link_Wrong_Address;
            }
            if (sender == Sender::Any || link.Address == 0 || source == link.Address) {
                data = frame_data;
                return Link_OK;
            }
            data.clear();
            return Link_Wrong_Address;
        }
        if (TimeOut_Expired(wait)) {
            data.clear();
            return Link_No_Reply;
        }
        if (Stop_Requested()) { // a Close pressed while the logger is silent is seen now
            data.clear();
            return Link_Aborted;
        }
        transport->pause();
    }
}

} // namespace

qint32 SNAP_Print(KVKommunikationsStruktur& link, QByteArray data, const qint32& ack) {
    const QByteArray frame =
        Build_SNAP(SNAP_PC_Address, static_cast<quint16>(link.Address), ack, SNAP_EDM_Sum, data);
    if (frame.isEmpty())
        return Link_Write_Failed; // longer than a frame can carry
    const std::unique_ptr<Link_Transport> transport = Link_Transport_For(link);
    if (const qint32 code = transport->line_ready(true))
        return code;

    Link_Error error;
    // Has to come before the write, because afterwards it could throw away the reply itself.
    if (!transport->discard_input(error)) {
        // The connection broke while idle and nothing was sent yet: send on a fresh one.
        Debug_Output("SNAP_Print  Fehler: " + error.text);
        if (!Link_Reconnect(link))
            return Link_Write_Failed;
    }
    const qint32 code = transport->write(frame, error);
    // A failed write on a serial port (ComPort above 0) is passed on as it is; the reconnect below
    // is for the other links.
    if (code == Link_Write_Failed && link.ComPort <= 0) {
        // The frame is not sent again: the read runs into its time-out and the command's retry
        // sends it anew.
        Debug_Output("SNAP_Print  Fehler: " + error.text);
        return Link_Reconnect(link) ? Link_OK : Link_Write_Failed;
    }
    return code;
}

qint32 SNAP_Read(KVKommunikationsStruktur& link, QByteArray& data, qint32& ack) {
    return Read_Reply(link, data, ack, Sender::Address);
}

qint32 SNAP_Read_All_Adr(KVKommunikationsStruktur& link, QByteArray& data, qint32& ack) {
    return Read_Reply(link, data, ack, Sender::Any);
}

qint32 COMPrint_Modem(KVKommunikationsStruktur& link, const QByteArray& text) {
    // Nothing to send counts as success, and the port is not touched.
    if (text.isEmpty())
        return Link_OK;
    return Serial_Write(link.Handle, text, link.TimeOut, 0);
}
