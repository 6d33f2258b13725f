// A stand-in for a logger: answers SNAP requests over TCP or a serial device (README.md).
#include "control.h"
#include "faults.h"
#include "say.h"
#include "sim.h"
#include "transports.h"

#include "platform/dates.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QSerialPort>
#include <QTcpServer>
#include <cstdio>

namespace {

constexpr int Usage_Error = 2;

int Fail(const QString& message) {
    std::fputs(qPrintable(QStringLiteral("logger-sim: ") + message + QLatin1Char('\n')), stderr);
    return Usage_Error;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    Init_Unix_Epoch();

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("KORVEL logger simulator"));
    parser.addHelpOption();
    const QCommandLineOption tcp(QStringLiteral("tcp"),
                                 QStringLiteral("Listen on this loopback port (0: a free one)."),
                                 QStringLiteral("port"));
    const QCommandLineOption serial(QStringLiteral("serial"),
                                    QStringLiteral("Answer on this serial device."),
                                    QStringLiteral("device"));
    const QCommandLineOption address(QStringLiteral("address"),
                                     QStringLiteral("Station address (default 1)."),
                                     QStringLiteral("n"), QStringLiteral("1"));
    const QCommandLineOption fault(
        QStringLiteral("fault"),
        QStringLiteral("Misbehave on the next requests; may be repeated. Kinds: ") +
            Fault_Names().join(QStringLiteral(", ")) + QLatin1Char('.'),
        QStringLiteral("kind[:count]"));
    const QCommandLineOption slow(QStringLiteral("slow-ms"),
                                  QStringLiteral("Delay of a slow reply (default 5000)."),
                                  QStringLiteral("ms"), QStringLiteral("5000"));
    parser.addOptions({tcp, serial, address, fault, slow});
    parser.process(app);

    Sim sim;
    bool ok = false;
    const uint station = parser.value(address).toUInt(&ok);
    if (!ok || station >= 0xFFFF)
        return Fail(QStringLiteral("the address must be 0 to 65534"));
    sim.station.address = static_cast<quint16>(station);
    // The options take the control channel's road, so both accept the same.
    QStringList settings{QStringLiteral("slow-ms ") + parser.value(slow)};
    for (const QString& kind : parser.values(fault))
        settings.append(QStringLiteral("fault ") + kind);
    for (const QString& setting : settings) {
        const QString answer = Control(sim, setting);
        if (answer != QLatin1String("ok"))
            return Fail(setting + QStringLiteral(": ") + answer);
    }

    QTcpServer server;
    QSerialPort port;
    if (parser.isSet(tcp) == parser.isSet(serial))
        return Fail(QStringLiteral("give either --tcp or --serial"));
    if (parser.isSet(tcp)) {
        const uint number = parser.value(tcp).toUInt(&ok);
        if (!ok || number > 0xFFFF || !Serve_Tcp(server, static_cast<quint16>(number), sim))
            return Fail(QStringLiteral("cannot listen on port ") + parser.value(tcp));
        Say(QStringLiteral("port %1").arg(server.serverPort()));
    } else if (!Serve_Serial(port, parser.value(serial), sim)) {
        return Fail(QStringLiteral("cannot open ") + parser.value(serial) + QStringLiteral(": ") +
                    port.errorString());
    }

    Start_Control_Input(sim);
    Say(QStringLiteral("listening"));
    return app.exec();
}
