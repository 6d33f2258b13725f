/*
 * Opens a TCP or serial line to the simulator and exchanges bytes or whole frames with it by
 * blocking waits, so no event loop is needed. Bytes that arrive behind a decoded frame stay in a
 * shared buffer, from which the next read of either kind starts.
 */
#include "logger-sim/sim_line.h"

#include "link/snap_codec.h"

#include <QDeadlineTimer>
#include <QHostAddress>
#include <QSerialPort>
#include <QTcpSocket>

namespace {

// Generous: under the sanitizers a loaded machine answers slowly.
constexpr int Patience_Ms = 20000;

} // namespace

std::unique_ptr<Sim_Line> Sim_Line::Tcp(quint16 port) {
    auto socket = std::make_unique<QTcpSocket>();
    socket->connectToHost(QHostAddress::LocalHost, port);
    if (!socket->waitForConnected(Patience_Ms))
        return nullptr;
    // The constructor is private, which std::make_unique cannot reach.
    return std::unique_ptr<Sim_Line>(new Sim_Line(std::move(socket)));
}

std::unique_ptr<Sim_Line> Sim_Line::Serial(const QString& device) {
    auto port = std::make_unique<QSerialPort>(device);
    if (!port->open(QIODevice::ReadWrite))
        return nullptr;
    return std::unique_ptr<Sim_Line>(new Sim_Line(std::move(port)));
}

bool Sim_Line::send(const QByteArray& bytes) {
    line->write(bytes);
    while (line->bytesToWrite() > 0) {
        if (!line->waitForBytesWritten(Patience_Ms))
            return false;
    }
    return true;
}

// May return more than count, since it hands over all that has arrived, or fewer when the deadline
// passes first.
QByteArray Sim_Line::receive(qsizetype count) {
    QByteArray got = std::exchange(pending, {}) + line->readAll();
    const QDeadlineTimer deadline(Patience_Ms);
    while (got.size() < count && !deadline.hasExpired()) {
        // Short waits let the loop look at the deadline again even when nothing arrives.
        line->waitForReadyRead(50);
        got += line->readAll();
    }
    return got;
}

std::optional<Sim_Reply> Sim_Line::ask(quint16 destination, qint32 ack, const QByteArray& data) {
    if (!send(Build_SNAP(SNAP_PC_Address, destination, ack, SNAP_EDM_Sum, data)))
        return std::nullopt;
    const QDeadlineTimer deadline(Patience_Ms);
    Sim_Reply reply;
    for (;;) {
        pending += line->readAll();
        if (Decode_SNAP_Record(pending, reply.source, reply.destination, reply.ack, reply.data) ==
            1) {
            pending.remove(0, SNAP_Frame_Length(pending));
            return reply;
        }
        // Checked only after a decode, so a frame completed during the last wait is still
        // returned.
        if (deadline.hasExpired())
            return std::nullopt;
        line->waitForReadyRead(50);
    }
}
