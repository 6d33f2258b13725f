#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <functional>

// The logger simulator as a child process, for tests and benchmarks. Ready once it said
// "listening"; ended when this goes (its standard input closes).
class Logger_Sim_Process {
public:
    // For example {"--tcp", "0", "--address", "7"}.
    explicit Logger_Sim_Process(const QStringList& arguments);
    ~Logger_Sim_Process();
    Logger_Sim_Process(const Logger_Sim_Process&) = delete;
    Logger_Sim_Process& operator=(const Logger_Sim_Process&) = delete;

    // False when it did not start listening; error() says why.
    bool ok() const { return ready; }
    QString error() const { return problem; }
    // The TCP port it listens on, also when it chose one itself (--tcp 0).
    quint16 port() const { return tcp_port; }

    // Sends a control line ("fault no-reply:2") and returns the simulator's answer ("ok").
    QString control(const QString& line);
    // Every "received ..." line so far, waiting until there are at least count of them.
    QStringList received(int count = 0);

private:
    // Reads output lines until done() holds or the process ends; false if it never held.
    bool read_until(const std::function<bool()>& done);

    QProcess process;
    bool ready = false;
    QString problem;
    quint16 tcp_port = 0;
    QStringList received_lines;
    QStringList answers; // every other line, oldest first
};
