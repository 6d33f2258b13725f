/*
 * Sends a statement to PostgreSQL without blocking and turns whatever comes back into a status and
 * a result. The three public calls differ in how they send; each then hands over to Await, which
 * empties the send buffer, waits for input and collects the result. One deadline spans all these
 * waits, so a slow trickle of data does not extend it. After a time-out the statement may still be
 * running on the connection, which is why the reply calls the connection lost and the caller has
 * to stop using it.
 */
#include "platform/ttds/ttds_server_call.h"

#include "platform/ttds/ttds.h"
#include "platform/ttds/ttds_status.h"

#include <chrono>
#include <thread>
#include <vector>

#ifdef _WIN32
#include <winsock2.h>
#else
#include <cerrno>
#include <poll.h>
#endif

namespace {

using Clock = std::chrono::steady_clock;

// Timed_Out is kept apart from Failed because it alone leads to a cancel request.
enum class Wait { Ready, Timed_Out, Failed };

// Above zero when the socket has something to report, zero when the time ran out, below zero on an
// error.
int Poll_Socket(int socket, bool for_write, int milliseconds) {
    // Input is watched even while sending: a server that is itself blocked on sending reads
    // nothing more until its data is taken.
    const short events = static_cast<short>(POLLIN | (for_write ? POLLOUT : 0));
#ifdef _WIN32
    WSAPOLLFD entry{static_cast<SOCKET>(socket), events, 0};
    return WSAPoll(&entry, 1, milliseconds);
#else
    pollfd entry{socket, events, 0};
    const int result = poll(&entry, 1, milliseconds);
    // A signal that interrupts poll counts as no event, so Wait_Socket goes round again with the
    // time that is left.
    return result < 0 && errno == EINTR ? 0 : result;
#endif
}

// Until the connection's socket is readable (or writable, when asked), at most to the deadline.
Wait Wait_Socket(PGconn* connection, bool for_write, Clock::time_point deadline) {
    // libpq gives -1 when the connection has no socket.
    const int socket = PQsocket(connection);
    if (socket < 0)
        return Wait::Failed;
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        // This test also keeps a negative time from poll, which would take it as waiting without
        // end. Less than a whole millisecond, say 0.4, is cut to 0 and counts as over.
        if (left <= 0)
            return Wait::Timed_Out;
        const int result = Poll_Socket(socket, for_write, static_cast<int>(left));
        // Errors and hang-ups on the socket arrive here too; the caller's PQconsumeInput then
        // finds them.
        if (result > 0)
            return Wait::Ready;
        if (result < 0)
            return Wait::Failed;
    }
}

// The server may never answer the cancel request either (libpq's request waits for it), so it
// goes out on a thread of its own that ends when the server answers or the line gives up.
void Cancel_In_Background(PGconn* connection) {
    // The cancel object holds its own copy of what the request needs, so the thread does not touch
    // the connection, which may be closed meanwhile. The thread owns the object and frees it.
    PGcancel* cancel = PQgetCancel(connection);
    if (!cancel)
        return;
    std::thread([cancel] {
        char error[256];
        PQcancel(cancel, error, sizeof error);
        PQfreeCancel(cancel);
    }).detach();
}

// For failures without a result to look into: the state of the connection is all there is to tell
// them apart.
Ttds_Server_Reply Failed(PGconn* connection) {
    const bool open = PQstatus(connection) == CONNECTION_OK;
    return {open ? Ttds_IO_Error : Ttds_Connection_Lost, {}};
}

// Reports the connection lost even if libpq still takes it for open, since the silent server gives
// libpq no sign of trouble.
Ttds_Server_Reply Timed_Out(PGconn* connection) {
    Cancel_In_Background(connection);
    return {Ttds_Connection_Lost, {}};
}

Ttds_Server_Reply Reply_Of(PGconn* connection, Ttds_Pq_Result result) {
    if (!result)
        return Failed(connection);
    const ExecStatusType kind = PQresultStatus(result.get());
    if (kind == PGRES_COMMAND_OK || kind == PGRES_TUPLES_OK)
        return {Ttds_Ok, std::move(result)};
    // An error made by libpq itself has no SQLSTATE. The empty text matches no table row, so the
    // connection's state decides the status.
    const char* state = PQresultErrorField(result.get(), PG_DIAG_SQLSTATE);
    return {Ttds_Status_Of_Server(QString::fromLatin1(state ? state : ""),
                                  PQstatus(connection) == CONNECTION_OK),
            {}};
}

// Waits for the statement that was just sent: the rest of it out of libpq's buffer, then its
// result (a statement has one; any further ones are dropped).
Ttds_Server_Reply Await(PGconn* connection, bool sent) {
    if (!sent)
        return Failed(connection);
    const auto deadline = Clock::now() + std::chrono::milliseconds(Ttds_Server_Wait_MSec);
    // PQflush gives 0 when all is sent, 1 when data is left and -1 on failure.
    for (int unsent = PQflush(connection); unsent != 0; unsent = PQflush(connection)) {
        if (unsent < 0)
            return Failed(connection);
        const Wait wait = Wait_Socket(connection, true, deadline);
        if (wait == Wait::Timed_Out)
            return Timed_Out(connection);
        if (wait == Wait::Failed || !PQconsumeInput(connection))
            return Failed(connection);
    }
    Ttds_Pq_Result first;
    for (;;) {
        // PQgetResult would block while libpq is busy, without regard to the deadline, so input is
        // gathered first.
        while (PQisBusy(connection)) {
            const Wait wait = Wait_Socket(connection, false, deadline);
            if (wait == Wait::Timed_Out)
                return Timed_Out(connection);
            if (wait == Wait::Failed || !PQconsumeInput(connection))
                return Failed(connection);
        }
        Ttds_Pq_Result next(PQgetResult(connection));
        // Results are fetched up to the null that ends them, because libpq accepts no new
        // statement on the connection before that.
        if (!next)
            break;
        if (!first)
            first = std::move(next);
    }
    return Reply_Of(connection, std::move(first));
}

} // namespace

void Ttds_Pq_Finish::operator()(PGconn* connection) const {
    PQfinish(connection);
}

void Ttds_Pq_Clear::operator()(PGresult* result) const {
    PQclear(result);
}

Ttds_Server_Reply Ttds_Server_Command(PGconn* connection, const QByteArray& text) {
    return Await(connection, PQsendQuery(connection, text.constData()) == 1);
}

Ttds_Server_Reply Ttds_Server_Prepare(PGconn* connection, const QByteArray& name,
                                      const QByteArray& text) {
    // No parameter types are given: the server infers them from where $1, $2 ... stand in the
    // statement.
    return Await(connection,
                 PQsendPrepare(connection, name.constData(), text.constData(), 0, nullptr) == 1);
}

Ttds_Server_Reply Ttds_Server_Execute(PGconn* connection, const QByteArray& name,
                                      std::initializer_list<QVariant> values) {
    // Owns the bytes that the pointers refer to, so it has to live until the send call has copied
    // them.
    std::vector<QByteArray> data;
    std::vector<const char*> pointers;
    std::vector<int> lengths;
    std::vector<int> formats;
    data.reserve(values.size());
    for (const QVariant& value : values) {
        const bool bytes = value.typeId() == QMetaType::QByteArray;
        data.push_back(bytes ? value.toByteArray() : QByteArray::number(value.toLongLong()));
        pointers.push_back(data.back().constData());
        lengths.push_back(static_cast<int>(data.back().size()));
        // Format 1 is binary, 0 is text. A count of 50 goes as the text "50", which the server
        // converts to the parameter's type.
        formats.push_back(bytes ? 1 : 0);
    }
    const int binary_result = 1;
    return Await(connection,
                 PQsendQueryPrepared(connection, name.constData(), static_cast<int>(data.size()),
                                     pointers.data(), lengths.data(), formats.data(),
                                     binary_result) == 1);
}
