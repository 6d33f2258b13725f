// libFuzzer target: the power socket's HTTP answer, sent by a loopback peer that reads the request,
// answers with the input and closes. The first byte picks switching on or off. A mark that the
// answer lacks never counts; one that arrives before the page's end always does.
#include "fuzz_support.h"
#include "link/power_socket.h"

#include <QCoreApplication>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

int Listener = -1;

// Reads the request to its empty line, sends the answer and closes.
void Answer_Once(const QByteArray& answer) {
    const int peer = accept(Listener, nullptr, nullptr);
    if (peer < 0)
        return;
    QByteArray request;
    char buffer[1024];
    while (!request.contains("\r\n\r\n") && request.size() < 4096) {
        const ssize_t got = recv(peer, buffer, sizeof buffer, 0);
        if (got <= 0)
            break;
        request.append(buffer, got);
    }
    for (qsizetype sent = 0; sent < answer.size();) {
        const ssize_t n = send(peer, answer.constData() + sent,
                               static_cast<std::size_t>(answer.size() - sent), MSG_NOSIGNAL);
        if (n <= 0)
            break;
        sent += n;
    }
    close(peer);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication app(*argc, *argv);
    Listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    Require(Listener >= 0 && bind(Listener, reinterpret_cast<sockaddr*>(&address), length) == 0 &&
            listen(Listener, 4) == 0 &&
            getsockname(Listener, reinterpret_cast<sockaddr*>(&address), &length) == 0);
    qputenv("KORVEL_POWERSOCKET_PORT", QByteArray::number(ntohs(address.sin_port)));
    // Generous: the peer answers at once, a time-out here is a fault.
    PowerSocket_Waits.Timeout_MSec = 20000;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    if (size == 0)
        return 0;
    const bool on = (bytes[0] & 1) != 0;
    const QByteArray answer = Input_Bytes(bytes + 1, size - 1);
    std::thread peer(Answer_Once, answer);
    const qint32 result = on ? PowerSocket_On(QStringLiteral("127.0.0.1"))
                             : PowerSocket_Off(QStringLiteral("127.0.0.1"));
    peer.join();

    const QByteArray mark = on ? ">ON<" : ">OFF<";
    const qsizetype at = answer.indexOf(mark);
    const qsizetype page_end = answer.indexOf("</HTML>");
    Require(result == 0 || result == 1);
    if (at < 0)
        Require(result == 0);
    const qsizetype mark_end = at + mark.size();
    if (at >= 0 && mark_end <= PowerSocket_Answer_Limit &&
        (page_end < 0 || mark_end <= page_end + 7))
        Require(result == 1);
    return 0;
}
