#include "support/virtual_display.h"

#include <QStandardPaths>

#include <csignal>
#include <sys/prctl.h>

namespace {
// A display ends in well under a second; the bound only keeps a broken one from hanging the test.
constexpr int Stop_Wait_Ms = 5000;
} // namespace

Virtual_Display::Virtual_Display() {
    // A display of the developer's own, with the window manager of their choice, to watch the rows.
    if (const QString own = qEnvironmentVariable("KORVEL_TEST_DISPLAY"); !own.isEmpty()) {
        name_ = own;
        return;
    }
    const QString program = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (program.isEmpty()) {
        problem_ = QStringLiteral("Xvfb is not installed (scripts/setup installs it)");
        return;
    }
    // -displayfd: the server takes the first free number and writes it to the descriptor given,
    // here its standard output, once it accepts connections.
    server_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // A test that crashes or is stopped by its time limit takes its display with it.
    server_.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
    server_.start(program,
                  {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                   QStringLiteral("0"), QStringLiteral("1600x1200x24"), QStringLiteral("-nolisten"),
                   QStringLiteral("tcp")});
    if (!server_.waitForStarted(-1)) {
        problem_ = QStringLiteral("Xvfb did not start: ") + server_.errorString();
        return;
    }
    QByteArray number;
    while (!number.contains('\n') && server_.waitForReadyRead(-1))
        number += server_.readAllStandardOutput();
    number = number.trimmed();
    if (number.isEmpty()) {
        problem_ = QStringLiteral("Xvfb gave no display number");
        return;
    }
    name_ = QStringLiteral(":") + QString::fromLatin1(number);
}

Virtual_Display::~Virtual_Display() {
    if (server_.state() == QProcess::NotRunning)
        return;
    server_.terminate();
    if (!server_.waitForFinished(Stop_Wait_Ms)) {
        server_.kill();
        server_.waitForFinished(Stop_Wait_Ms);
    }
}
