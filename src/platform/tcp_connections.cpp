/*
 * Keeps a table of TCP sockets by number and drives them with Qt's blocking waits. Tcp_Open finds
 * the addresses, tries them against one deadline and enters a socket only once it is connected;
 * the other calls find it by number and report failures through Link_Error. A connection that
 * fails later stays in the table until Tcp_Close removes it. The table has no lock, so the calls
 * must stay on one thread.
 */
#include "platform/tcp_connections.h"

#include "platform/host_lookup.h"
#include "platform/timeouts.h"

#include <QDeadlineTimer>
#include <QTcpSocket>
#include <map>
#include <memory>

namespace {

// A receive waits in slices so that its time-out runs on the platform tick count.
constexpr int Receive_Slice_MSec = 20;

struct Tcp_Connection {
    QTcpSocket socket;
    qint32 timeout_ms = 0;
};

struct Connections {
    // Held by pointer, as a QTcpSocket can be neither copied nor moved and Tcp_Open connects it
    // before entering it here.
    std::map<qint32, std::unique_ptr<Tcp_Connection>> open;
    qint32 last = 0;
};

Connections& All() {
    static Connections connections;
    return connections;
}

Tcp_Connection* Find(qint32 number) {
    const auto found = All().open.find(number);
    return found == All().open.end() ? nullptr : found->second.get();
}

void Fail(Link_Error& error, const QTcpSocket& socket) {
    error.number = socket.error();
    error.text = socket.errorString();
}

void Not_Open(Link_Error& error) {
    error.number = QAbstractSocket::SocketAccessError;
    error.text = QStringLiteral("no such connection");
}

bool Closed(const QTcpSocket& socket) {
    return socket.state() != QAbstractSocket::ConnectedState;
}

// An expired deadline gives 0, not a negative number, which Qt's waits would take as no limit.
int Remaining_MSec(const QDeadlineTimer& deadline) {
    return static_cast<int>(deadline.remainingTime());
}

// Qt's own connect would look a name up without a bound.
QList<QHostAddress> Addresses_Of(const QString& host, const QDeadlineTimer& deadline,
                                 const std::function<bool()>& stop) {
    if (const QHostAddress numeric(host); !numeric.isNull())
        return {numeric};
    if (host.isEmpty())
        return {};
    return Lookup_Host(host, Remaining_MSec(deadline), stop);
}

bool Connect(QTcpSocket& socket, const QList<QHostAddress>& addresses, quint16 port,
             const QDeadlineTimer& deadline) {
    for (const QHostAddress& address : addresses) {
        // Resets the socket after a failed attempt, since connectToHost refuses one that is still
        // connecting.
        socket.abort();
        socket.connectToHost(address, port);
        if (socket.waitForConnected(Remaining_MSec(deadline)))
            return true;
        // The addresses share one deadline: with 5000 ms and a first address that refuses after
        // 100, the second has 4900 left; one that uses up the time leaves the next no turn.
        if (deadline.hasExpired())
            return false;
    }
    return false;
}

} // namespace

qint32 Tcp_Open(const QString& host, quint16 port, qint32 timeout_ms, Link_Error& error,
                const std::function<bool()>& stop) {
    const QDeadlineTimer deadline(timeout_ms);
    const QList<QHostAddress> addresses = Addresses_Of(host, deadline, stop);
    if (addresses.isEmpty()) {
        error.number = QAbstractSocket::HostNotFoundError;
        error.text = QStringLiteral("host not found");
        return 0;
    }
    auto connection = std::make_unique<Tcp_Connection>();
    connection->timeout_ms = timeout_ms;
    if (!Connect(connection->socket, addresses, port, deadline)) {
        // The error reported is that of the last address tried.
        Fail(error, connection->socket);
        return 0;
    }
    const qint32 number = ++All().last;
    All().open[number] = std::move(connection);
    return number;
}

bool Tcp_Send(qint32 number, QByteArrayView bytes, Link_Error& error) {
    Tcp_Connection* connection = Find(number);
    if (!connection) {
        Not_Open(error);
        return false;
    }
    QTcpSocket& socket = connection->socket;
    if (Closed(socket) || socket.write(bytes.data(), bytes.size()) != bytes.size()) {
        Fail(error, socket);
        return false;
    }
    // write only fills Qt's buffer, so the loop waits until the system has taken every byte. The
    // time-out bounds each wait, not the whole send, which may last longer while bytes keep
    // moving.
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(connection->timeout_ms)) {
            Fail(error, socket);
            return false;
        }
    }
    return true;
}

bool Tcp_Receive(qint32 number, qsizetype max, QByteArray& into, Link_Error& error,
                 const std::function<bool()>& stop) {
    Tcp_Connection* connection = Find(number);
    if (!connection) {
        Not_Open(error);
        return false;
    }
    QTcpSocket& socket = connection->socket;
    const qint64 start = Tick_Count();
    // The buffer is tested before the connection state, so bytes that came before the peer closed
    // are still delivered.
    while (socket.bytesAvailable() == 0) {
        if (Closed(socket)) {
            Fail(error, socket);
            return false;
        }
        // Checked once per slice: with a time-out of 1000 ms the wait ends at the first check past
        // 1000, usually within about 20 ms.
        if (Ticks_Elapsed(start, Tick_Count()) > connection->timeout_ms) {
            error.number = -1;
            error.text = QStringLiteral("receive timed out");
            return false;
        }
        // A slice that passes without data also returns false, with a time-out error, and just
        // leads to the next round; any other error ends the receive.
        if (!socket.waitForReadyRead(Receive_Slice_MSec) &&
            socket.error() != QAbstractSocket::SocketTimeoutError) {
            Fail(error, socket);
            return false;
        }
        // Bytes that arrived in this slice win over a stop, so they are handed out first.
        if (stop && socket.bytesAvailable() == 0 && stop())
            return true;
    }
    // Bytes beyond max stay in the socket's buffer for the next call.
    into += socket.read(max);
    return true;
}

bool Tcp_Discard_Input(qint32 number, Link_Error& error) {
    Tcp_Connection* connection = Find(number);
    if (!connection) {
        Not_Open(error);
        return false;
    }
    QTcpSocket& socket = connection->socket;
    do {
        // The zero wait polls the socket without blocking and is true only when new bytes came in,
        // which the next round drops.
        socket.readAll();
    } while (socket.waitForReadyRead(0));
    socket.readAll();
    // Tested last, because a close by the peer is noticed only while the socket is polled.
    if (Closed(socket)) {
        Fail(error, socket);
        return false;
    }
    return true;
}

void Tcp_Close(qint32 number) {
    const auto found = All().open.find(number);
    if (found == All().open.end())
        return;
    // Closes at once and drops unsent bytes, without waiting for the peer.
    found->second->socket.abort();
    All().open.erase(found);
}
