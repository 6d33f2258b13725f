// SNAP frames: building and decoding them, a stream with junk, and one request and reply through
// the packet layer against the logger simulator over loopback TCP.
#include "link/link_open.h"
#include "link/link_record.h"
#include "link/snap_codec.h"
#include "link/snap_packets.h"
#include "platform/cp1252.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstring>
#include <vector>

namespace {

QByteArray Data(qsizetype n) {
    QByteArray data(n, '\0');
    for (qsizetype i = 0; i < n; ++i)
        data[i] = static_cast<char>(i * 31 + 7);
    return data;
}

QByteArray Reply_Frame(qsizetype n) {
    return Build_SNAP(1, SNAP_PC_Address, SNAP_No_Ack, SNAP_EDM_Sum, Data(n));
}

// 64 replies of 512 bytes with a few junk bytes, a false sync byte among them, before each.
QByteArray Junk_Stream() {
    QByteArray stream;
    for (int i = 0; i < 64; ++i)
        stream += QByteArray("\x01\x54\x00\xFF", 4) + Reply_Frame(512);
    return stream;
}

// The simulator is found beside the benchmarks' build folder, or through LOGGER_SIM.
QString Simulator_Path() {
    const QString given = qEnvironmentVariable("LOGGER_SIM");
    if (!given.isEmpty())
        return given;
    return QDir(QCoreApplication::applicationDirPath())
        .filePath(QStringLiteral("../bin/logger-sim"));
}

QCoreApplication& App() {
    static int argc = 1;
    static char name[] = "bench_snap";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

// Starts the simulator on a free port; 0 when it did not say it listens.
quint16 Start_Simulator(QProcess& sim) {
    sim.start(Simulator_Path(), {QStringLiteral("--tcp"), QStringLiteral("0")});
    if (!sim.waitForStarted())
        return 0;
    quint16 port = 0;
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

} // namespace

static void Bench_Encode(benchmark::State& state) {
    const QByteArray data = Data(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(Build_SNAP(SNAP_PC_Address, 1, SNAP_No_Ack, SNAP_EDM_Sum, data));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(Bench_Encode)->Arg(1)->Arg(16)->Arg(512);

static void Bench_Decode(benchmark::State& state) {
    // A decoded frame stays at the head of the buffer, so the same buffer serves every pass.
    QByteArray buffer = Reply_Frame(state.range(0));
    quint16 source = 0;
    quint16 destination = 0;
    qint32 ack = 0;
    QByteArray data;
    for (auto _ : state)
        benchmark::DoNotOptimize(Decode_SNAP_Record(buffer, source, destination, ack, data));
    state.SetBytesProcessed(state.iterations() * buffer.size());
}
BENCHMARK(Bench_Decode)->Arg(1)->Arg(16)->Arg(512);

static void Bench_Decode_Stream_With_Junk(benchmark::State& state) {
    const QByteArray stream = Junk_Stream();
    quint16 source = 0;
    quint16 destination = 0;
    qint32 ack = 0;
    QByteArray data;
    for (auto _ : state) {
        QByteArray buffer = stream;
        buffer.detach();
        while (Decode_SNAP_Record(buffer, source, destination, ack, data))
            buffer.remove(0, SNAP_Frame_Length(buffer));
        benchmark::DoNotOptimize(buffer);
    }
    state.SetBytesProcessed(state.iterations() * stream.size());
}
BENCHMARK(Bench_Decode_Stream_With_Junk);

// One clock request and its reply; the counter median_ms is the median of all round trips.
static void Bench_Round_Trip_Simulator(benchmark::State& state) {
    App();
    if (!QFileInfo::exists(Simulator_Path())) {
        state.SkipWithError("no logger-sim beside the benchmarks");
        return;
    }
    QProcess sim;
    const quint16 port = Start_Simulator(sim);
    if (port == 0) {
        state.SkipWithError("logger-sim did not start");
        return;
    }
    KVKommunikationsStruktur link;
    std::memset(&link, 0, sizeof link);
    Put_Text(link.Host, QStringLiteral("127.0.0.1"));
    link.TcpPort = port;
    link.TimeOut = 3;
    link.Address = 1;
    if (OpenComPort(link) != 0) {
        state.SkipWithError("no connection to logger-sim");
        return;
    }

    std::vector<double> times;
    const QByteArray request("\x0E");
    QByteArray reply;
    qint32 ack = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (SNAP_Print(link, request, ack) != 0 || SNAP_Read(link, reply, ack) != 0) {
            state.SkipWithError("the exchange failed");
            break;
        }
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
        // Its log of each request must not fill the pipe, or it stops answering.
        state.PauseTiming();
        while (sim.waitForReadyRead(0))
            sim.readAllStandardOutput();
        state.ResumeTiming();
    }
    CloseComPort(link);
    sim.closeWriteChannel();
    sim.waitForFinished(10000);
    if (!times.empty()) {
        std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
        state.counters["median_ms"] = times[times.size() / 2];
    }
}
BENCHMARK(Bench_Round_Trip_Simulator)->Unit(benchmark::kMicrosecond);
