/*
 * Wraps the logger commands that need no record into calls that return 1 or 0, and passes
 * ready-made block packets on to the two transfers. Accepted turns a table row into packet data
 * and compares the last ACK; the restart and terminate commands put a Doubled_TimeOut around it.
 */
#include "link/station_commands.h"

#include "link/link_record.h"
#include "link/snap_codec.h"
#include "link/station_exchange.h"

#include <limits>

namespace {

// TimeOut doubled for the command's tries and restored whatever the outcome.
class Doubled_TimeOut {
public:
    explicit Doubled_TimeOut(KVKommunikationsStruktur& link) : link(link), saved(link.TimeOut) {
        // Above half the range, doubling would overflow a signed number, so the largest value is
        // used instead; 30 simply becomes 60.
        const qint32 limit = std::numeric_limits<qint32>::max() / 2;
        link.TimeOut = saved > limit ? std::numeric_limits<qint32>::max() : saved * 2;
    }
    ~Doubled_TimeOut() { link.TimeOut = saved; }
    Doubled_TimeOut(const Doubled_TimeOut&) = delete;
    Doubled_TimeOut& operator=(const Doubled_TimeOut&) = delete;

private:
    // A reference, since the destructor writes the old value back: the link must outlive this
    // object.
    KVKommunikationsStruktur& link;
    qint32 saved;
};

qint32 Accepted(KVKommunikationsStruktur& link, const Station_Command& command) {
    return Acknowledged_Transfer(link, Command_Data(command)) == SNAP_Ack ? 1 : 0;
}

} // namespace

qint32 DX_SendKonfiguration(KVKommunikationsStruktur& link, const QByteArray& data) {
    return Acknowledged_Transfer(link, data);
}

qint32 DX_GetKonfiguration(KVKommunikationsStruktur& link, const QByteArray& request,
                           QByteArray& reply) {
    return Request_Transfer(link, Transfer::Request, request, reply) ? 1 : 0;
}

qint32 DX_Restart(KVKommunikationsStruktur& link) {
    // The object needs its name: an unnamed temporary would restore TimeOut before the command is
    // sent.
    const Doubled_TimeOut doubled(link);
    return Accepted(link, DX_Command::Restart);
}

qint32 DX_Reset(KVKommunikationsStruktur& link) {
    return Accepted(link, DX_Command::Reset);
}

qint32 DX_Clear_CF(KVKommunikationsStruktur& link) {
    return Accepted(link, DX_Command::Clear_CF);
}

qint32 DX_Terminate_KV(KVKommunikationsStruktur& link) {
    const Doubled_TimeOut doubled(link);
    return Accepted(link, DX_Command::Terminate_KV);
}

qint32 DX_Write_CFG(KVKommunikationsStruktur& link) {
    return Accepted(link, DX_Command::Write_CFG);
}
