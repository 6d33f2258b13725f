#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <functional>

// The power-socket stand-in as a child process, for tests. Ready once it said "listening"; ended
// when this goes (its standard input closes).
class Power_Socket_Sim_Process {
public:
    // For example {"--reply", "pieces"}; it always takes a free loopback port.
    explicit Power_Socket_Sim_Process(const QStringList& arguments = {});
    ~Power_Socket_Sim_Process();
    Power_Socket_Sim_Process(const Power_Socket_Sim_Process&) = delete;
    Power_Socket_Sim_Process& operator=(const Power_Socket_Sim_Process&) = delete;

    bool ok() const { return ready; }
    QString error() const { return problem; }
    quint16 port() const { return tcp_port; }

    // Sends a control line ("reply silent") and returns the answer ("ok").
    QString control(const QString& line);
    // Every request so far, CR and LF written as \r and \n, waiting until there are count.
    QStringList received(int count = 0);

private:
    bool read_until(const std::function<bool()>& done);

    QProcess process;
    bool ready = false;
    QString problem;
    quint16 tcp_port = 0;
    QStringList received_lines;
    QStringList answers;
};
