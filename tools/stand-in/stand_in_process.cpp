#include "stand-in/stand_in_process.h"

#include <QDeadlineTimer>
#include <QProcessEnvironment>

#include <utility>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#endif

namespace {

// Generous: under the sanitizers a loaded machine starts and answers slowly.
constexpr int Patience_Ms = 30000;

const QString Received = QStringLiteral("received ");
const QString Port = QStringLiteral("port ");

} // namespace

Stand_In_Process::Stand_In_Process(const QString& name, const QString& program,
                                   const QStringList& arguments, int handed_down)
    : name(name) {
#ifdef Q_OS_UNIX
    // Inherited by this child only: one started meanwhile by another thread does not get it.
    if (handed_down >= 0)
        process.setChildProcessModifier([handed_down] { ::fcntl(handed_down, F_SETFD, 0); });
#else
    Q_UNUSED(handed_down);
#endif
    // Sanitizer reports and usage errors go straight to the test's output.
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // A stand-in's own leaks are no fault of the program; the leak scan at its end cost each of
    // the hundreds of starts in a test run some 40 ms.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QString sanitizer = environment.value(QStringLiteral("ASAN_OPTIONS"));
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
                       sanitizer + (sanitizer.isEmpty() ? QString() : QStringLiteral(":")) +
                           QStringLiteral("detect_leaks=0"));
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForStarted()) {
        problem = name + QStringLiteral(": ") + process.errorString();
        return;
    }
    ready = read_until([this] { return answers.contains(QStringLiteral("listening")); });
    if (!ready) {
        problem = name +
                  QStringLiteral(" did not start listening (exit code %1)").arg(process.exitCode());
        return;
    }
    for (const QString& line : std::as_const(answers)) {
        if (line.startsWith(Port))
            tcp_port = static_cast<quint16>(line.mid(Port.size()).toUInt());
    }
    answers.clear();
}

Stand_In_Process::~Stand_In_Process() {
    if (process.state() == QProcess::NotRunning)
        return;
    process.closeWriteChannel();
    if (!process.waitForFinished(Patience_Ms)) {
        qWarning("%s did not end with its input; killed", qPrintable(name));
        process.kill();
        process.waitForFinished();
    } else if (process.exitCode() != 0) {
        qWarning("%s ended with exit code %d", qPrintable(name), process.exitCode());
    }
}

void Stand_In_Process::move_to_thread(QThread* thread) {
    process.moveToThread(thread);
}

QString Stand_In_Process::control(const QString& line) {
    process.write((line + QLatin1Char('\n')).toLocal8Bit());
    if (!read_until([this] { return !answers.isEmpty(); }))
        return QStringLiteral("no answer");
    return answers.takeFirst();
}

QStringList Stand_In_Process::received(int count) {
    read_until([this, count] { return received_lines.size() >= count; });
    return received_lines;
}

bool Stand_In_Process::read_until(const std::function<bool()>& done) {
    const QDeadlineTimer deadline(Patience_Ms);
    for (;;) {
        while (process.canReadLine()) {
            const QString line = QString::fromLocal8Bit(process.readLine()).trimmed();
            if (line.startsWith(Received))
                received_lines.append(line.mid(Received.size()));
            else
                answers.append(line);
        }
        if (done())
            return true;
        if (deadline.hasExpired() || process.state() == QProcess::NotRunning)
            return false;
        process.waitForReadyRead(100);
    }
}
