#pragma once

// The logger simulator over loopback TCP, started only once something asks for it: its listening
// socket is made at once, so the port is known and a connection waits in it, and the simulator
// takes the socket over when the first connection comes or the test reads what it received. Most
// runs of a window that never reaches the logger then cost no simulator, whose start is the
// largest part of such a run under the sanitizers.

#include "logger-sim/sim_process.h"

#include <QSocketNotifier>
#include <QStringList>
#include <QtTest>

#include <fcntl.h>
#include <memory>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

class Sim_On_Demand {
public:
    // arguments: the simulator's, but where it listens.
    explicit Sim_On_Demand(const QStringList& arguments) : arguments(arguments) {
        socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (socket < 0 || ::bind(socket, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
            ::listen(socket, SOMAXCONN) != 0 ||
            ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
            problem = QStringLiteral("no listening socket for the logger simulator");
            return;
        }
        listening_port = ntohs(address.sin_port);
        waiting = std::make_unique<QSocketNotifier>(socket, QSocketNotifier::Read);
        QObject::connect(waiting.get(), &QSocketNotifier::activated, [this] { start(); });
    }

    ~Sim_On_Demand() {
        waiting.reset();
        if (socket >= 0)
            ::close(socket);
    }

    Sim_On_Demand(const Sim_On_Demand&) = delete;
    Sim_On_Demand& operator=(const Sim_On_Demand&) = delete;

    bool ok() const { return process ? process->ok() : listening_port != 0; }
    QString error() const { return process ? process->error() : problem; }
    quint16 port() const { return listening_port; }
    bool started() const { return process != nullptr; }

    // Before the start a line is kept and given at the start, in order: what it sets is then in
    // place for the first request. A line the simulator refuses there fails the test.
    QString control(const QString& line) {
        if (!started() && !Connection_Waits()) {
            kept << line;
            return QStringLiteral("ok");
        }
        start();
        return process->control(line);
    }

    // Nothing before the start, unless a connection waits; a count above 0 starts it.
    QStringList received(int count = 0) {
        if (!started() && count == 0 && !Connection_Waits())
            return {};
        start();
        return process->received(count);
    }

    // Starts it now, as a run does whose time on the link must not include the start.
    void start() {
        if (started() || socket < 0)
            return;
        waiting->setEnabled(false);
        // Handed down to the simulator alone: no other child may hold the port open. The socket is
        // then the simulator's, and it ends with it.
        ::fcntl(socket, F_SETFD, 0);
        process = std::make_unique<Logger_Sim_Process>(
            QStringList{"--tcp-socket", QString::number(socket)} + arguments);
        ::close(socket);
        socket = -1;
        if (!process->ok()) {
            QTest::qFail(qPrintable(process->error()), __FILE__, __LINE__);
            return;
        }
        for (const QString& line : std::as_const(kept)) {
            const QString answer = process->control(line);
            if (answer != QLatin1String("ok"))
                QTest::qFail(
                    qPrintable(QStringLiteral("the simulator refused %1: %2").arg(line, answer)),
                    __FILE__, __LINE__);
        }
        kept.clear();
    }

private:
    bool Connection_Waits() const {
        pollfd ready{socket, POLLIN, 0};
        return socket >= 0 && ::poll(&ready, 1, 0) > 0;
    }

    QStringList arguments;
    int socket = -1;
    quint16 listening_port = 0;
    QString problem;
    std::unique_ptr<QSocketNotifier> waiting;
    std::unique_ptr<Logger_Sim_Process> process;
    QStringList kept;
};
