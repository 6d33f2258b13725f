#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

class QThread;

#include <functional>

// A stand-in as a child process, for tests and benchmarks. Ready once it said "listening" (after
// "port N"); ended when this goes (its standard input closes).
class Stand_In_Process {
public:
    // handed_down: a descriptor that the stand-in alone inherits, or -1 (POSIX only).
    Stand_In_Process(const QString& name, const QString& program, const QStringList& arguments,
                     int handed_down = -1);
    ~Stand_In_Process();
    Stand_In_Process(const Stand_In_Process&) = delete;
    Stand_In_Process& operator=(const Stand_In_Process&) = delete;

    // False when it did not start listening; error() says why.
    bool ok() const { return ready; }
    QString error() const { return problem; }
    // The TCP port it listens on, also when it chose one itself.
    quint16 port() const { return tcp_port; }

    // Sends a control line ("fault no-reply:2") and returns the stand-in's answer ("ok").
    QString control(const QString& line);
    // What every "received ..." line so far says, waiting until there are at least count.
    QStringList received(int count = 0);
    // Hands it to another thread, called in the one it was started in: all later calls come from
    // there.
    void move_to_thread(QThread* thread);

private:
    // Reads output lines until done() holds or the process ends; false if it never held.
    bool read_until(const std::function<bool()>& done);

    QString name;
    QProcess process;
    bool ready = false;
    QString problem;
    quint16 tcp_port = 0;
    QStringList received_lines;
    QStringList answers; // every other line, oldest first
};
