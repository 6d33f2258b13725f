#pragma once

// The logger simulator over loopback TCP, started only once something asks for it: its listening
// socket is made at once, so the port is known and a connection waits in it, and the simulator
// takes the socket over when the first connection comes or the test reads what it received. Most
// runs of a window that never reaches the logger then cost no simulator, whose start is the
// largest part of such a run under the sanitizers.
//
// A thread of its own watches for the first connection, so that it comes up also for a test that
// waits for a reply on a line of its own without dispatching. Once it has started, the simulator
// is used from the test's thread alone.

#include "logger-sim/sim_process.h"

#include <QMutex>
#include <QMutexLocker>
#include <QStringList>
#include <QThread>
#include <QtTest>

#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

class Sim_On_Demand {
public:
    // arguments: the simulator's, but where it listens.
    explicit Sim_On_Demand(const QStringList& arguments)
        : arguments(arguments), home(QThread::currentThread()) {
        socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (socket < 0 || ::bind(socket, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
            ::listen(socket, SOMAXCONN) != 0 ||
            ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &size) != 0 ||
            ::pipe2(wake, O_CLOEXEC) != 0) {
            problem = QStringLiteral("no listening socket for the logger simulator");
            return;
        }
        listening_port = ntohs(address.sin_port);
        watcher.reset(QThread::create([this] { Start_On_Connection(); }));
        watcher->start();
    }

    ~Sim_On_Demand() {
        Stop_Watching();
        for (const int end : wake)
            if (end >= 0)
                ::close(end);
        if (socket >= 0)
            ::close(socket);
    }

    Sim_On_Demand(const Sim_On_Demand&) = delete;
    Sim_On_Demand& operator=(const Sim_On_Demand&) = delete;

    bool ok() const {
        const QMutexLocker lock(&mutex);
        return process ? process->ok() : listening_port != 0;
    }
    QString error() const {
        const QMutexLocker lock(&mutex);
        return process ? process->error() : problem;
    }
    quint16 port() const { return listening_port; }
    bool started() const {
        const QMutexLocker lock(&mutex);
        return process != nullptr;
    }

    // Before the start a line is kept and given at the start, in order: what it sets is then in
    // place for the first request. A line the simulator refuses there fails the test.
    QString control(const QString& line) {
        {
            const QMutexLocker lock(&mutex);
            if (!process && !Connection_Waits()) {
                kept << line;
                return QStringLiteral("ok");
            }
        }
        start();
        return process->control(line);
    }

    // Nothing before the start, unless a connection waits; a count above 0 starts it.
    QStringList received(int count = 0) {
        {
            const QMutexLocker lock(&mutex);
            if (!process && count == 0 && !Connection_Waits())
                return {};
        }
        start();
        return process->received(count);
    }

    // Starts it now, as a run does whose time on the link must not include the start. A start
    // that failed, here or on a connection, fails the test.
    void start() {
        Stop_Watching();
        if (!process && socket >= 0)
            Start_Here();
        if (!failure.isEmpty())
            QTest::qFail(qPrintable(failure), __FILE__, __LINE__);
        failure.clear();
    }

private:
    // The watcher's one task: the first connection starts the simulator, unless the test started
    // it first or ends.
    void Start_On_Connection() {
        pollfd ready[] = {{socket, POLLIN, 0}, {wake[0], POLLIN, 0}};
        while (::poll(ready, 2, -1) < 0 && errno == EINTR) {
        }
        if (ready[1].revents != 0 || (ready[0].revents & POLLIN) == 0)
            return;
        const QMutexLocker lock(&mutex);
        if (process)
            return;
        Start_Here();
        process->move_to_thread(home);
    }

    // After it the watcher has ended, and the simulator, if it started, is the test thread's.
    void Stop_Watching() {
        if (!watcher)
            return;
        const char stop = 1;
        while (::write(wake[1], &stop, 1) < 0 && errno == EINTR) {
        }
        watcher->wait();
        watcher.reset();
    }

    // In the thread that calls, with the state its own: the watcher's under the lock, else the
    // test's once the watcher has ended.
    void Start_Here() {
        // The kept lines are carried out before the simulator takes its first request, also one
        // that already waits; the socket is then the simulator's, and it ends with it.
        QStringList start_arguments{"--tcp-socket", QString::number(socket)};
        for (const QString& line : std::as_const(kept))
            start_arguments << QStringLiteral("--control") << line;
        kept.clear();
        process = std::make_unique<Logger_Sim_Process>(start_arguments + arguments, socket);
        ::close(socket);
        socket = -1;
        if (!process->ok())
            failure = process->error();
    }

    bool Connection_Waits() const {
        pollfd ready{socket, POLLIN, 0};
        return socket >= 0 && ::poll(&ready, 1, 0) > 0;
    }

    QStringList arguments;
    QThread* home;
    int socket = -1;
    int wake[2] = {-1, -1};
    quint16 listening_port = 0;
    QString problem;
    mutable QMutex mutex; // the state below while the watcher runs
    std::unique_ptr<QThread> watcher;
    std::unique_ptr<Logger_Sim_Process> process;
    QStringList kept;
    QString failure; // of a start, for the test's thread to report
};
