/*
 * Turns table rows into packet data and repeats a send and its read until the logger answers or
 * the tries run out. Acknowledged_Transfer wants an ACK 2 and returns the last ACK value;
 * Request_Transfer wants a reply and hands back its data, with the Transfer kind choosing pauses,
 * stop tests and retries. Empty packet data mark a malformed command, which neither of them sends.
 */
#include "link/station_exchange.h"

#include "link/link_codes.h"
#include "link/link_record.h"
#include "link/snap_codec.h"
#include "link/snap_packets.h"
#include "platform/comport/comport.h"
#include "platform/services.h"

#include <cstring>

namespace {
constexpr int Command_Pause_MSec = 250;
} // namespace

QByteArray Command_Data(const Station_Command& command, QByteArrayView arguments) {
    // A row's fixed text replaces whatever arguments were passed. Its length must match
    // argument_size, as "RESTART" does with 7.
    if (command.argument)
        arguments = QByteArrayView(command.argument, std::strlen(command.argument));
    if (arguments.size() != command.argument_size)
        return {};
    QByteArray data(1, static_cast<char>(command.code));
    data.append(arguments);
    return data;
}

bool Another_Try(const KVKommunikationsStruktur& link, qint32 tries) {
    // tries counts those already made: with Retries 2 it allows more after 1 and 2 and ends after
    // 3.
    return link.Retries >= tries;
}

void Command_Pause(const KVKommunikationsStruktur& link) {
    ComSleepMS(link.Handle, Command_Pause_MSec);
}

qint32 Acknowledged_Transfer(KVKommunikationsStruktur& link, const QByteArray& data) {
    if (data.isEmpty())
        return 0;
    qint32 tries = 0;
    qint32 ack = 1;
    for (;;) {
        // Before the first try this returns 1 with nothing sent; later it returns the ACK of the
        // try just made.
        if (Stop_Requested())
            return ack;
        ack = 1;
        if (SNAP_Print(link, data, SNAP_Ack_Requested) != Link_OK) {
            ack = 0;
        } else {
            if (Stop_Requested())
                return ack;
            QByteArray reply;
            qint32 reply_ack = 0;
            // A failed send or read counts as 0, so a result of 0 does not tell the two apart.
            if (SNAP_Read(link, reply, reply_ack) != Link_OK)
                ack = 0;
            else
                ack = reply_ack;
            if (ack == SNAP_Ack)
                return ack;
        }
        ++tries;
        // Runs before the test for another try, so the pause also follows the last failed one.
        Command_Pause(link);
        if (!Another_Try(link, tries))
            return ack;
    }
}

bool Request_Transfer(KVKommunikationsStruktur& link, Transfer transfer, const QByteArray& data,
                      QByteArray& reply, SNAP_Reader read) {
    reply.clear();
    if (data.isEmpty())
        return false;
    const bool single = transfer == Transfer::Single;
    qint32 tries = 0;
    for (;;) {
        if (!single && Stop_Requested())
            return false;
        if (SNAP_Print(link, data, SNAP_No_Ack) == Link_OK) {
            // Single skips both stop tests, Value_Unchecked just this one between sending and
            // reading.
            const bool checked = !single && transfer != Transfer::Value_Unchecked;
            if (checked && Stop_Requested())
                return false;
            qint32 ack = 0;
            reply.clear();
            // A refusal carries no reply: the try failed like one that went unanswered.
            if (read(link, reply, ack) == Link_OK && ack != SNAP_Nak)
                return true;
            // The reader may have filled reply with a refused or misdirected frame; a failed
            // transfer must hand back none of it.
            reply.clear();
        }
        ++tries;
        if (transfer == Transfer::Request)
            Command_Pause(link);
        if (single || !Another_Try(link, tries))
            return false;
    }
}

bool Request_Transfer(KVKommunikationsStruktur& link, Transfer transfer, const QByteArray& data,
                      QByteArray& reply) {
    return Request_Transfer(link, transfer, data, reply, SNAP_Read);
}
