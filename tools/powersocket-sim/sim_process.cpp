/*
 * Starts the simulator as a child process and talks to it in lines over its standard input and
 * output. The constructor waits for "listening" and picks the port from the lines before it; the
 * destructor closes the child's input and waits for it to end. All reading goes through
 * read_until(), which sorts lines into received requests and other answers, so control() and
 * received() can each wait for their own kind without losing the other's.
 */
#include "powersocket-sim/sim_process.h"

#include <QDeadlineTimer>
#include <utility>

namespace {

// Generous: under the sanitizers a loaded machine starts and answers slowly.
constexpr int Patience_Ms = 30000;

const QString Received = QStringLiteral("received ");

} // namespace

Power_Socket_Sim_Process::Power_Socket_Sim_Process(const QStringList& arguments) {
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QStringLiteral(POWERSOCKET_SIM_PATH),
                  QStringList{QStringLiteral("--port"), QStringLiteral("0")} + arguments);
    if (!process.waitForStarted()) {
        problem = QStringLiteral("powersocket-sim: ") + process.errorString();
        return;
    }
    ready = read_until([this] { return answers.contains(QStringLiteral("listening")); });
    if (!ready) {
        problem = QStringLiteral("powersocket-sim did not start listening (exit code %1)")
                      .arg(process.exitCode());
        return;
    }
    for (const QString& line : std::as_const(answers)) {
        if (line.startsWith(QStringLiteral("port ")))
            tcp_port = static_cast<quint16>(line.mid(5).toUInt());
    }
    // Otherwise control() would take a start-up line for its first answer.
    answers.clear();
}

Power_Socket_Sim_Process::~Power_Socket_Sim_Process() {
    if (process.state() == QProcess::NotRunning)
        return;
    process.closeWriteChannel();
    if (!process.waitForFinished(Patience_Ms)) {
        qWarning("powersocket-sim did not end with its input; killed");
        process.kill();
        process.waitForFinished();
    }
}

QString Power_Socket_Sim_Process::control(const QString& line) {
    process.write((line + QLatin1Char('\n')).toLocal8Bit());
    if (!read_until([this] { return !answers.isEmpty(); }))
        return QStringLiteral("no answer");
    return answers.takeFirst();
}

// After a timeout or the child's end the list may be shorter than count. Lines are kept, so count
// means the total since the start.
QStringList Power_Socket_Sim_Process::received(int count) {
    read_until([this, count] { return received_lines.size() >= count; });
    return received_lines;
}

bool Power_Socket_Sim_Process::read_until(const std::function<bool()>& done) {
    const QDeadlineTimer deadline(Patience_Ms);
    for (;;) {
        while (process.canReadLine()) {
            const QString line = QString::fromLocal8Bit(process.readLine()).trimmed();
            if (line.startsWith(Received))
                received_lines.append(line.mid(Received.size()));
            else
                answers.append(line);
        }
        // Checked after draining and before giving up, so the last lines of an ended child still
        // count.
        if (done())
            return true;
        if (deadline.hasExpired() || process.state() == QProcess::NotRunning)
            return false;
        // Short waits let the deadline be checked again while the child is quiet.
        process.waitForReadyRead(100);
    }
}
