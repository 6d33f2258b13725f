// SNAP frames: building and decoding them, a stream with junk, and one request and reply through
// the packet layer against the logger simulator over loopback TCP.
#include "link/link_record.h"
#include "link/snap_codec.h"
#include "link/snap_packets.h"
#include "support.h"

#include <QCoreApplication>
#include <QProcess>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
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
    Ensure_Core_Application();
    QProcess sim;
    KVKommunikationsStruktur link;
    if (!Connect_Simulator(state, sim, link, 1))
        return;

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
        state.PauseTiming();
        Drain(sim);
        state.ResumeTiming();
    }
    Stop_Simulator(link, sim);
    if (!times.empty()) {
        std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
        state.counters["median_ms"] = times[times.size() / 2];
    }
}
BENCHMARK(Bench_Round_Trip_Simulator)->Unit(benchmark::kMicrosecond);
