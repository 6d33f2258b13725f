// Language files: a caption lookup in a file of real size, and the memory a large or hostile file
// takes. The peak is the process's, so run one memory case per process to read its own figure:
//   bench_language_file --benchmark_filter='Memory/keys/64'
#include "platform/inifile.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sys/resource.h>

namespace {

double Peak_Rss_Mb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Lines of the given shape until the file holds the given number of megabytes.
QString Write_File(const QTemporaryDir& dir, qint64 megabytes, bool sections_only) {
    const QString path = dir.filePath(QStringLiteral("LARGE.INI"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return {};
    const qint64 size = megabytes * 1024 * 1024;
    QByteArray chunk;
    qint64 written = 0;
    for (qint64 line = 0; written < size; ++line) {
        chunk += sections_only ? "[s" + QByteArray::number(line) + "]\n"
                               : "k" + QByteArray::number(line) + "=v\n";
        if (chunk.size() >= 1 << 16 || written + chunk.size() >= size) {
            chunk.truncate(size - written);
            written += file.write(chunk);
            chunk.clear();
        }
    }
    return path;
}

// Arguments: megabytes, and 1 for a file of nothing but sections.
void Memory(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = Write_File(dir, state.range(0), state.range(1) == 1);
    const double before = Peak_Rss_Mb();
    for (auto _ : state)
        benchmark::DoNotOptimize(Get_Profile_String(QStringLiteral("s1"), QStringLiteral("k1"),
                                                    QStringLiteral("-"), path));
    state.counters["peak_rss_mb"] = Peak_Rss_Mb();
    state.counters["rss_growth_mb"] = Peak_Rss_Mb() - before;
}
BENCHMARK(Memory)
    ->ArgNames({"mb", "sections"})
    ->Args({1, 0})
    ->Args({4, 0})
    ->Args({4, 1})
    ->Args({64, 0})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// 45 sections of 60 keys: about the size of a real language file.
void Lookup(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ENGLISH.INI"));
    QByteArray bytes;
    for (int section = 0; section < 45; ++section) {
        bytes += "[SECTION" + QByteArray::number(section) + "]\r\n";
        for (int key = 0; key < 60; ++key)
            bytes += "msgText_" + QByteArray::number(key) + " = \"a caption of some words\"\r\n";
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        state.SkipWithError("cannot write the language file");
    file.close();
    int n = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Get_Profile_String(QStringLiteral("section%1").arg(n % 45),
                                                    QStringLiteral("MSGTEXT_%1").arg(n % 60),
                                                    QStringLiteral("-"), path));
        ++n;
    }
}
BENCHMARK(Lookup);

} // namespace
