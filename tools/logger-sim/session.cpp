/*
 * Turns the bytes of one line into frames and sends back a reply for each request the station
 * takes. Received bytes collect in a buffer, so a frame may arrive in pieces or several at once.
 * Each request draws its fault first, which decides whether the command runs at all, then what is
 * spoiled in the reply, the frame or the timing.
 */
#include "session.h"

#include "commands.h"
#include "stand-in/say.h"

#include "link/snap_codec.h"

#include <QTimer>

namespace {

QString Hex4(quint16 value) {
    return QStringLiteral("%1").arg(value, 4, 16, QLatin1Char('0'));
}

} // namespace

// The line is the parent, so the session is deleted with it and needs no other owner.
Session::Session(QIODevice& line, Sim& sim, std::function<void()> drop)
    : QObject(&line), line(line), sim(sim), drop(std::move(drop)) {
    connect(&line, &QIODevice::readyRead, this, &Session::receive);
}

void Session::receive() {
    buffer += line.readAll();
    quint16 source = 0;
    quint16 destination = 0;
    qint32 ack = 0;
    QByteArray data;
    while (Decode_SNAP_Record(buffer, source, destination, ack, data) == 1) {
        buffer.remove(0, SNAP_Frame_Length(buffer));
        Say(QStringLiteral("received from %1 to %2 ack %3 data %4")
                .arg(Hex4(source), Hex4(destination))
                .arg(ack)
                .arg(QString::fromLatin1(
                    data.left(sim.log_bytes < 0 ? data.size() : sim.log_bytes).toHex())));
        // Frames for other stations are logged and removed but draw no fault, so a pending one
        // waits for a request to this station.
        if (sim.station.takes(destination) && !answer(source, ack, data))
            return;
    }
}

bool Session::answer(quint16 pc, qint32 ack, const QByteArray& request) {
    const std::optional<Fault> fault = Next_Fault(sim, request);
    // No reply, a drop and a refusal lose the request itself: the logger does not carry it out.
    if (fault == Fault::No_Reply)
        return true;
    if (fault == Fault::Drop) {
        // Requests already received behind this one are lost too, even where the line itself stays
        // open.
        buffer.clear();
        if (drop)
            drop();
        return false;
    }
    // From the address the request reached, even when the request moves the station.
    const quint16 from = fault == Fault::Wrong_Address
                             ? static_cast<quint16>(sim.station.address() + 1)
                             : sim.station.address();
    Reply reply = fault == Fault::Refuse ? std::nullopt : Answer(sim, request);
    // The records' sums are little-endian, so their last byte is part of them.
    if (fault == Fault::Bad_Sum && reply && !reply->isEmpty())
        reply->back() = static_cast<char>(~reply->back());

    const qint32 reply_ack = !reply ? SNAP_Nak : ack == SNAP_Ack_Requested ? SNAP_Ack : SNAP_No_Ack;
    QByteArray frame = Build_SNAP(from, pc, reply_ack, SNAP_EDM_Sum, reply.value_or(QByteArray()));
    if (fault == Fault::Bad_Check)
        frame.back() = static_cast<char>(~frame.back());
    if (fault == Fault::Partial)
        frame.truncate(frame.size() / 2);

    if (fault == Fault::Slow)
        QTimer::singleShot(sim.slow_ms, this, [this, frame] { line.write(frame); });
    else
        line.write(frame);
    return true;
}
