// A stand-in for a logger: answers SNAP requests over TCP or a serial device (README.md).
#include "control.h"
#include "mean_control.h"
#include "sim.h"
#include "stand-in/control_input.h"
#include "stand-in/say.h"
#include "transports.h"
#include "udp_service.h"

#include "platform/dates.h"
#include "platform/program_state.h"
#include "tables/init_global_array.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QSerialPort>
#include <QTcpServer>
#include <cstdio>
#include <utility>

namespace {

constexpr int Usage_Error = 2;

// Gives back the exit status, so that main can report and leave in one return statement.
int Fail(const QString& message) {
    std::fputs(qPrintable(QStringLiteral("logger-sim: ") + message + QLatin1Char('\n')), stderr);
    return Usage_Error;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    Init_Unix_Epoch();
    // The blocks carry the intervals and rates of the tables' rows; German needs no file.
    Current_Language = QStringLiteral("DEUTSCH");
    // Runs after the language is set and before New_Station, whose blocks draw on these tables.
    Init_Global_Array();

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("KORVEL logger simulator"));
    parser.addHelpOption();
    const QCommandLineOption tcp(QStringLiteral("tcp"),
                                 QStringLiteral("Listen on this loopback port (0: a free one)."),
                                 QStringLiteral("port"));
    const QCommandLineOption tcp_socket(
        QStringLiteral("tcp-socket"),
        QStringLiteral("Take connections on this inherited listening socket."),
        QStringLiteral("descriptor"));
    const QCommandLineOption serial(QStringLiteral("serial"),
                                    QStringLiteral("Answer on this serial device."),
                                    QStringLiteral("device"));
    const QCommandLineOption address(QStringLiteral("address"),
                                     QStringLiteral("Station number and address (default 1)."),
                                     QStringLiteral("n"), QStringLiteral("1"));
    const QCommandLineOption udp(QStringLiteral("udp"),
                                 QStringLiteral("Also serve UDP values on this loopback address "
                                                "and port (0: a free one)."),
                                 QStringLiteral("address:port"));
    const QCommandLineOption udp_interval(QStringLiteral("udp-interval"),
                                          QStringLiteral("Milliseconds between UDP values."),
                                          QStringLiteral("ms"));
    parser.addOptions({tcp, tcp_socket, serial, address});
    const QCommandLineOption control(
        QStringLiteral("control"),
        QStringLiteral("A control line, as on standard input, carried out before the first "
                       "request (after the other options, in the order given)."),
        QStringLiteral("line"));
    parser.addOptions({udp, udp_interval, control});
    // Every control word with a value is an option of the same name.
    QList<QCommandLineOption> settings;
    // The options come from the table of control words, so a new word with a value becomes an
    // option without a change here. A word without a value, such as clear, is left to the control
    // option.
    for (const Control_Word& word : Control_Words()) {
        if (word.argument == nullptr)
            continue;
        settings.append(QCommandLineOption(QLatin1String(word.name), QLatin1String(word.help),
                                           QLatin1String(word.argument)));
        parser.addOption(settings.back());
    }
    // Every option must be added before this call. It ends the program itself for --help and for
    // an unknown option.
    parser.process(app);

    bool ok = false;
    const uint station = parser.value(address).toUInt(&ok);
    // The flag is tested as well as the range because a failed conversion gives 0, which is a
    // valid address.
    if (!ok || station >= 0xFFFF)
        return Fail(QStringLiteral("the address must be 0 to 65534"));
    Sim sim;
    // Replaces the whole station, so it has to come before any setting is applied.
    sim.station = New_Station(static_cast<quint16>(station));
    // The options take the control channel's road, so both accept the same. The mean values are
    // filled after the options that shape them: the default day unless a period is given, and
    // then the other memory words.
    for (const bool memory : {false, true}) {
        // The default values go in at the start of the second pass, when settings such as the
        // filled channels are already in place. Records given by mean-record or mean-load are then
        // appended after them.
        if (memory && !parser.isSet(QStringLiteral("mean-period")))
            Fill_Default_Means(sim.station);
        // Goes through the words in table order, whatever their order on the command line. Only
        // repeated values of the same option keep the order in which they were typed.
        for (const QCommandLineOption& option : std::as_const(settings)) {
            if (Is_Mean_Memory_Word(option.names().front()) != memory)
                continue;
            for (const QString& value : parser.values(option)) {
                // Rebuilds the line a tester would type: --slow-ms 200 becomes "slow-ms 200".
                const QString line = option.names().front() + QLatin1Char(' ') + value;
                const QString answer = Control(sim, line);
                if (answer != QLatin1String("ok"))
                    return Fail(line + QStringLiteral(": ") + answer);
            }
        }
    }

    // Both live in main, so they last until the event loop ends, though only one of them is
    // opened.
    QTcpServer server;
    QSerialPort port;
    // The sum counts the transports given, so none and more than one are both refused. After this
    // check the last branch below can only mean the serial device.
    if (int(parser.isSet(tcp)) + int(parser.isSet(tcp_socket)) + int(parser.isSet(serial)) != 1)
        return Fail(QStringLiteral("give one of --tcp, --tcp-socket and --serial"));
    if (parser.isSet(tcp)) {
        const uint number = parser.value(tcp).toUInt(&ok);
        // The limit is tested before the cast, which would turn 65536 into 0 and so ask for a free
        // port instead of failing.
        if (!ok || number > 0xFFFF || !Serve_Tcp(server, static_cast<quint16>(number), sim))
            return Fail(QStringLiteral("cannot listen on port ") + parser.value(tcp));
        // Tells the starting process the real port, which it cannot know when it asked for 0.
        Say(QStringLiteral("port %1").arg(server.serverPort()));
    } else if (parser.isSet(tcp_socket)) {
        const int descriptor = parser.value(tcp_socket).toInt(&ok);
        if (!ok || descriptor < 0 || !Serve_Tcp_Socket(server, descriptor, sim))
            return Fail(QStringLiteral("cannot take connections on socket ") +
                        parser.value(tcp_socket));
        Say(QStringLiteral("port %1").arg(server.serverPort()));
    } else if (!Serve_Serial(port, parser.value(serial), sim)) {
        return Fail(QStringLiteral("cannot open ") + parser.value(serial) + QStringLiteral(": ") +
                    port.errorString());
    }

    // Created even without the udp option, because carry_out below offers every line to it first.
    Udp_Service udp_service(sim);
    if (parser.isSet(udp)) {
        if (!udp_service.Start(parser.value(udp)))
            return Fail(QStringLiteral("cannot serve UDP on ") + parser.value(udp));
        Say(QStringLiteral("udp-port %1").arg(udp_service.Port()));
    }
    // Uses the service's own control word, so the option and a typed line accept the same values.
    // Any answer other than "ok" ends the program.
    if (parser.isSet(udp_interval) &&
        udp_service.Control(QStringLiteral("udp-interval ") + parser.value(udp_interval)) !=
            QStringLiteral("ok"))
        return Fail(QStringLiteral("udp-interval: ") + parser.value(udp_interval));
    // The UDP service gets the first look. It gives nullopt for a line that is not its own, which
    // then goes to the general words, while an error from it is returned as the answer. The
    // captured references stay valid because both objects outlive the event loop.
    const auto carry_out = [&sim, &udp_service](const QString& line) {
        if (const std::optional<QString> answer = udp_service.Control(line))
            return *answer;
        return Control(sim, line);
    };
    // Runs once the UDP service exists, so its words work here too, and before the event loop
    // starts handling requests. The first line that fails ends the program with the usage status.
    for (const QString& line : parser.values(control)) {
        const QString answer = carry_out(line);
        if (answer != QLatin1String("ok"))
            return Fail(line + QStringLiteral(": ") + answer);
    }
    Start_Control_Input(carry_out);
    // Said after all settings are applied and control input is started, so a process waiting for
    // this word finds the simulator ready.
    Say(QStringLiteral("listening"));
    return app.exec();
}
