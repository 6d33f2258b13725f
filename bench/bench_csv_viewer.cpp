// The viewer's reader on the widest mean-value file (65,534 lines of 182 fields) beside a plain
// line read and split of the same bytes. The reader should stay within 3x the plain split.
#include "datafiles/csv_table.h"

#include <QByteArray>
#include <QList>

#include <benchmark/benchmark.h>

namespace {

const QByteArray& Widest_File() {
    static const QByteArray file = [] {
        QByteArray header = "WIDE | 0001 | 0 | 0\r\n\"Datum\",\"Zeit\"";
        for (int column = 1; column <= 180; ++column)
            header += ",\"K" + QByteArray::number(column) + " Min.\"";
        header += "\r\n";
        QByteArray line = "\"01.02.2026\",\"10:00:00\"";
        for (int column = 1; column <= 180; ++column)
            line += ",-" + QByteArray::number(column) + ".25";
        line += "\r\n";
        QByteArray bytes = header;
        bytes.reserve(header.size() + line.size() * 65534);
        for (int row = 0; row < 65534; ++row)
            bytes += line;
        return bytes;
    }();
    return file;
}

} // namespace

static void Bench_Plain_Line_Split(benchmark::State& state) {
    const QByteArray& file = Widest_File();
    for (auto _ : state) {
        qsizetype fields = 0;
        for (const QByteArray& line : file.split('\n'))
            fields += line.split(',').size();
        benchmark::DoNotOptimize(fields);
    }
}
BENCHMARK(Bench_Plain_Line_Split)->Unit(benchmark::kMillisecond);

static void Bench_Read_CSV_Table(benchmark::State& state) {
    const QByteArray& file = Widest_File();
    for (auto _ : state) {
        const CSV_Table table = Read_CSV_Table(file);
        benchmark::DoNotOptimize(table.Row_Count());
    }
}
BENCHMARK(Bench_Read_CSV_Table)->Unit(benchmark::kMillisecond);

// What the view asks for a screenful: 40 rows of every column.
static void Bench_Screen_Of_Cells(benchmark::State& state) {
    const CSV_Table table = Read_CSV_Table(Widest_File());
    qsizetype first = 0;
    for (auto _ : state) {
        for (qsizetype row = first; row < first + 40; ++row)
            for (qsizetype field = 0; field < table.titles.size(); ++field)
                benchmark::DoNotOptimize(table.Cell(row, field));
        first = (first + 997) % (table.Row_Count() - 40);
    }
}
BENCHMARK(Bench_Screen_Of_Cells)->Unit(benchmark::kMillisecond);
