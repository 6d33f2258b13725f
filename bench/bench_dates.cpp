// Date masks and logger-seconds conversions, as the value lists and CSV writers use them.
#include "platform/dates.h"

#include <benchmark/benchmark.h>

static void Bench_Format_Date(benchmark::State& state) {
    const QString mask = QStringLiteral("  DD.MM.YYYY   HH:NN");
    double date = 45000.5;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Format_Date(date, mask));
        date += 1.0 / 1440;
    }
}
BENCHMARK(Bench_Format_Date);

static void Bench_Logger_Seconds_Round_Trip(benchmark::State& state) {
    Init_Unix_Epoch();
    quint32 seconds = 1700000000;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Date_To_Unix(Unix_To_Date(seconds)));
        seconds += 61;
    }
}
BENCHMARK(Bench_Logger_Seconds_Round_Trip);
