#pragma once

#include <QSemaphore>
#include <QString>
#include <QThread>

#include <atomic>

class QTcpSocket;

// A loopback proxy in front of the record server, on a thread of its own: the record manager's
// calls block the test's thread. Armed, it lets the client's next statement through and, once
// the server has answered it in full (PostgreSQL's ReadyForQuery), closes both sides instead of
// passing the answer on: the statement ran, the client never hears of it.
class Lost_Reply_Proxy : public QThread {
public:
    Lost_Reply_Proxy(const QString& server_host, quint16 server_port);
    ~Lost_Reply_Proxy() override;
    Lost_Reply_Proxy(const Lost_Reply_Proxy&) = delete;
    Lost_Reply_Proxy& operator=(const Lost_Reply_Proxy&) = delete;

    quint16 port() const { return listening_port; } // 0 when it could not listen
    void arm() { armed = true; }
    int replies_lost() const { return lost; }

protected:
    void run() override;

private:
    void join(QTcpSocket* client);

    const QString server_host;
    const quint16 server_port;
    quint16 listening_port = 0;
    QSemaphore listening;
    std::atomic<bool> armed = false;
    std::atomic<int> lost = 0;
};
