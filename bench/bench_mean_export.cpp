// The mean-value export: the logger simulator's records read over loopback TCP into a CSV file,
// per record, against a bare request/reply loop over loopback with replies of the same size.
#include "datafiles/mean_export.h"
#include "link/link_open.h"
#include "link/link_record.h"
#include "link/snap_codec.h"
#include "link/value_records.h"
#include "link/value_requests.h"
#include "platform/cp1252.h"
#include "platform/dates.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstring>
#include <thread>

namespace {

// The simulator is started here without an --address option, so this must be the address it
// answers to by itself. The link, the export request and the bare frames all use it.
constexpr quint16 Sim_Address = 1;

// LOGGER_SIM, when set and not empty, wins over the path beside the benchmarks. That path comes
// from applicationDirPath(), which needs a QCoreApplication, so App() has to run before this.
QString Simulator_Path() {
    const QString given = qEnvironmentVariable("LOGGER_SIM");
    if (!given.isEmpty())
        return given;
    return QDir(QCoreApplication::applicationDirPath())
        .filePath(QStringLiteral("../bin/logger-sim"));
}

// Several benchmarks call this in one process, so the application is a function static, built by
// the first call. Qt keeps a reference to argc and the argv pointer, which therefore have to be
// static as well.
QCoreApplication& App() {
    static int argc = 1;
    static char name[] = "bench_mean_export";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

// Starts the simulator on a free port; 0 when it did not say it listens.
quint16 Start_Simulator(QProcess& sim, const QStringList& options) {
    sim.start(Simulator_Path(), QStringList{"--tcp", "0"} + options);
    if (!sim.waitForStarted())
        return 0;
    quint16 port = 0;
    // The port number is only remembered when its line arrives; it is returned once "listening"
    // follows, so that nobody connects too early. The ten seconds below limit each wait for
    // output, not the whole start.
    for (;;) {
        while (sim.canReadLine()) {
            const QByteArray line = sim.readLine().trimmed();
            if (line.startsWith("port "))
                port = static_cast<quint16>(line.mid(5).toUInt());
            if (line == "listening")
                return port;
        }
        if (!sim.waitForReadyRead(10000))
            return 0;
    }
}

// Its log of each request must not fill the pipe, or it stops answering.
void Drain(QProcess& sim) {
    // A timeout of 0 makes this a poll: it discards what has arrived and returns without waiting
    // for more.
    while (sim.waitForReadyRead(0))
        sim.readAllStandardOutput();
}

// values columns: one channel with extremes for 3, sixty for 180.
int Channels_For(int columns) {
    return columns / 3;
}

Mean_Export_Request Request(int columns, const QString& file) {
    Mean_Export_Request request;
    // The span is 365 days, or 52,560 steps of ten minutes, well above the 10,000 records of the
    // largest case.
    request.start = Date_Serial(2024, 3, 5);
    request.end = Date_Serial(2025, 3, 5);
    request.minutes = 10;
    request.station_number = Sim_Address;
    for (int i = 0; i < columns; ++i)
        request.columns.push_back({QStringLiteral("C%1").arg(i), 2});
    request.station_line = QStringLiteral("BENCH | 0001 | 0 | 0");
    // The header is made from the columns, so it has to follow the loop that fills them.
    request.header_line = Mean_Csv_Header_Line(request.columns, request.format);
    request.file_name = file;
    return request;
}

} // namespace

// Arguments: records, value columns. Counter us_per_record: the export's time per record.
static void Bench_Mean_Export(benchmark::State& state) {
    App();
    Init_Unix_Epoch();
    const auto records = static_cast<int>(state.range(0));
    const auto columns = static_cast<int>(state.range(1));
    if (!QFileInfo::exists(Simulator_Path())) {
        state.SkipWithError("no logger-sim beside the benchmarks");
        return;
    }
    QProcess sim;
    const quint16 port =
        Start_Simulator(sim, {"--filled-channels", QString::number(Channels_For(columns)),
                              "--mean-period", QStringLiteral("2024-03-05T00:00 %1").arg(records)});
    if (port == 0) {
        state.SkipWithError("logger-sim did not start");
        return;
    }
    KVKommunikationsStruktur link;
    // Every field not set below must be zero, ComPort among them: OpenComPort is expected to
    // return 0 here, the value ComPort holds.
    std::memset(&link, 0, sizeof link);
    Put_Text(link.Host, QStringLiteral("127.0.0.1"));
    link.TcpPort = port;
    link.TimeOut = 3;
    link.Address = Sim_Address;
    if (OpenComPort(link) != 0) {
        state.SkipWithError("no connection to logger-sim");
        return;
    }
    QTemporaryDir folder;
    const Mean_Export_Request request = Request(columns, folder.filePath(QStringLiteral("b.csv")));
    Mean_Export_Hooks hooks;
    // The whole export runs inside one call, so the log pipe can only be emptied from within it,
    // through this hook. The lambda holds sim by reference, so sim must outlive the export.
    hooks.pump = [&sim] { Drain(sim); };
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const Mean_Export_Result result = Run_Mean_Export(link, request, hooks);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // The counter divides by the requested number of records, so a run with fewer would give a
        // wrong figure. SkipWithError does not leave the loop by itself, hence the break.
        if (result.records != records || result.write_failed) {
            state.SkipWithError("the export did not read every record");
            break;
        }
    }
    CloseComPort(link);
    // Closing its standard input tells the simulator that no more control lines come. The wait
    // gives it up to ten seconds to end before sim is destroyed, which would kill it.
    sim.closeWriteChannel();
    sim.waitForFinished(10000);
    // Microseconds per record over all runs: 3 iterations of 1,000 records taking 0.6 s together
    // give 200.
    state.counters["us_per_record"] =
        seconds * 1e6 / (static_cast<double>(state.iterations()) * records);
}
BENCHMARK(Bench_Mean_Export)
    ->Args({1000, 3})
    ->Args({10000, 3})
    ->Args({1000, 180})
    ->Args({10000, 180})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// The export's requests alone, without the file: where the time of a record goes.
static void Bench_Mean_Requests(benchmark::State& state) {
    App();
    Init_Unix_Epoch();
    const auto records = static_cast<int>(state.range(0));
    const auto columns = static_cast<int>(state.range(1));
    if (!QFileInfo::exists(Simulator_Path())) {
        state.SkipWithError("no logger-sim beside the benchmarks");
        return;
    }
    QProcess sim;
    const quint16 port =
        Start_Simulator(sim, {"--filled-channels", QString::number(Channels_For(columns)),
                              "--mean-period", QStringLiteral("2024-03-05T00:00 %1").arg(records)});
    KVKommunikationsStruktur link;
    std::memset(&link, 0, sizeof link);
    Put_Text(link.Host, QStringLiteral("127.0.0.1"));
    link.TcpPort = port;
    link.TimeOut = 3;
    link.Address = Sim_Address;
    // The port is tested first, so no connection is tried when the simulator failed to start.
    if (port == 0 || OpenComPort(link) != 0) {
        state.SkipWithError("no connection to logger-sim");
        return;
    }
    MittelwertRecord record{};
    qint32 count = 0;
    qint32 status = 0;
    qint32 code = 0;
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // The first request names the start date and the following ones just ask for the next
        // record, so one iteration makes exactly as many requests as there are records.
        DX_Get_Mittelwert(link, record, Date_Serial(2024, 3, 5), count, status, code);
        for (int i = 1; i < records; ++i) {
            DX_Get_Next_Mittelwert(link, record, count, status, code);
            // There is no pump hook here, so the log is emptied every ten requests, 99 times for
            // 1,000 records. This is inside the timed part.
            if (i % 10 == 0)
                Drain(sim);
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    CloseComPort(link);
    sim.closeWriteChannel();
    sim.waitForFinished(10000);
    state.counters["us_per_record"] =
        seconds * 1e6 / (static_cast<double>(state.iterations()) * records);
}
BENCHMARK(Bench_Mean_Requests)
    ->Args({1000, 3})
    ->Args({1000, 180})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// The same exchanges without the program: a request frame out, a reply frame of a mean value's
// size back, over loopback with blocking Qt sockets. Arguments: records, value columns.
static void Bench_Bare_Loop(benchmark::State& state) {
    App();
    const auto records = static_cast<int>(state.range(0));
    const auto columns = static_cast<int>(state.range(1));
    const QByteArray request =
        Build_SNAP(SNAP_PC_Address, Sim_Address, SNAP_No_Ack, SNAP_EDM_Sum, QByteArray(1, '\x12'));
    // Only the size matters, as nobody decodes the reply: 36 data bytes for 3 columns, 1,452 for
    // 180.
    const QByteArray reply = Build_SNAP(Sim_Address, SNAP_PC_Address, SNAP_No_Ack, SNAP_EDM_Sum,
                                        QByteArray(8 * columns + 12, 'x'));

    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost)) {
        state.SkipWithError("no loopback port");
        return;
    }
    const quint16 port = server.serverPort();
    // The answering thread stops after this many replies, 3,000 for 1,000 records and 3
    // iterations, so it must match what the timed loop sends.
    const int total = records * static_cast<int>(state.max_iterations);
    // The thread is the connecting side and the benchmark the accepting one. A Qt socket belongs
    // to the thread that made it, so this one is created inside. Both frames are captured by
    // reference, so the thread must be joined before they go out of scope.
    std::thread answerer([port, total, &request, &reply] {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, port);
        if (!socket.waitForConnected(5000))
            return;
        for (int i = 0; i < total; ++i) {
            // TCP may deliver a frame in pieces. All requests have the same length, so counting
            // bytes is enough to find the end of one.
            while (socket.bytesAvailable() < request.size())
                if (!socket.waitForReadyRead(5000))
                    return;
            socket.read(request.size());
            socket.write(reply);
            socket.waitForBytesWritten(5000);
        }
    });
    if (!server.waitForNewConnection(5000)) {
        // Destroying a thread that is still joinable ends the program, so this early return has to
        // join too.
        answerer.join();
        state.SkipWithError("no connection");
        return;
    }
    // The server owns this socket and deletes it with itself.
    QTcpSocket* socket = server.nextPendingConnection();
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < records; ++i) {
            socket->write(request);
            socket->waitForBytesWritten(5000);
            while (socket->bytesAvailable() < reply.size())
                if (!socket->waitForReadyRead(5000))
                    break;
            benchmark::DoNotOptimize(socket->read(reply.size()));
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    answerer.join();
    state.counters["us_per_record"] =
        seconds * 1e6 / (static_cast<double>(state.iterations()) * records);
}
BENCHMARK(Bench_Bare_Loop)
    ->Args({1000, 3})
    ->Args({10000, 3})
    ->Args({1000, 180})
    ->Args({10000, 180})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// One data line of value columns, the part of a record's time that the program spends itself.
static void Bench_Data_Line(benchmark::State& state) {
    Init_Unix_Epoch();
    const auto columns = static_cast<int>(state.range(0));
    const Mean_Export_Request request = Request(columns, QString());
    std::vector<double> values;
    // Values run from 0 to 1790.375 with fractions in eighths, for instance 90.125 for i = 9, so
    // the numbers to be written differ in length and decimals.
    for (int i = 0; i < columns; ++i)
        values.push_back(10.0 * i + 0.125 * (i % 8));
    // Dates count in days, so the half makes it noon.
    const double t = Date_Serial(2024, 3, 5) + 0.5;
    for (auto _ : state)
        benchmark::DoNotOptimize(Mean_Csv_Data_Line(t, values, 0, request.columns, request.format));
}
BENCHMARK(Bench_Data_Line)->Arg(3)->Arg(180)->Unit(benchmark::kMicrosecond);
