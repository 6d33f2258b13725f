// The logger configuration of a station with all 60 channels in use: building its 66 blocks, and
// rebuilding the station from them against a real sensor data file that holds its sensors
// already (as after the first retrieval from that logger).
#include "platform/debug_output.h"
#include "platform/named_mutex.h"
#include "records/tdf_access.h"
#include "records/tdf_files.h"
#include "records/tdf_open.h"

#include "../tests/records/tst_cfg_fixture.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <stdexcept>

namespace {

void Ensure_Application() {
    static int argc = 1;
    static char name[] = "bench_cfg";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance())
        new QCoreApplication(argc, argv); // lives to the end: Qt Sql needs it
}

// Local data files in a folder of their own.
class Local_Store {
public:
    Local_Store() {
        Ensure_Application();
        TTDS_Mutex = Create_Named_Mutex(
            QStringLiteral("TTDS_Mutex_bench_cfg_%1").arg(QCoreApplication::applicationPid()));
        Server_Mode = 0;
        Data_Directory = folder.path() + QLatin1Char('/');
        Init_TDF_Table();
        qint32 op = 0;
        qint32 err = 0;
        Open_Close_TDF(op, err);
        if (err != 0)
            throw std::runtime_error("Open_Close_TDF");
    }
    ~Local_Store() {
        qint32 op = 1;
        qint32 err = 0;
        Open_Close_TDF(op, err);
        Close_Named_Mutex(TTDS_Mutex);
        TTDS_Mutex = 0;
    }
    Local_Store(const Local_Store&) = delete;
    Local_Store& operator=(const Local_Store&) = delete;

private:
    QTemporaryDir folder;
};

void Bench_Build_CFG_Records(benchmark::State& state) {
    Cfg_Start_Up();
    Use_Library(Full_Library());
    const StationRecord station = Full_Station();
    Stick_Config_File blocks;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Build(station, blocks));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(Bench_Build_CFG_Records)->Unit(benchmark::kMicrosecond);

// The rebuild names 60 sensors the file holds: 60 lookups, each under the data-file lock.
void Bench_Rebuild_STAT_SEN(benchmark::State& state) {
    Cfg_Start_Up();
    Local_Store store;
    Use_Library(Full_Library());
    Stick_Config_File blocks;
    Build(Full_Station(), blocks);
    StationRecord station;
    // "Sensor bereits vorhanden", 60 times a run
    const Scoped_Service quiet(Debug_Output_Hook(), [](const QString&) {});
    Rebuild(blocks, station); // stores the sensors
    for (auto _ : state) {
        benchmark::DoNotOptimize(Rebuild(blocks, station));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(Bench_Rebuild_STAT_SEN)->Unit(benchmark::kMicrosecond);

// The floor under the rebuild: the same 60 lookups alone.
void Bench_Sensor_Lookups(benchmark::State& state) {
    Cfg_Start_Up();
    Local_Store store;
    const QList<SensorRecord> library = Full_Library();
    for (SensorRecord sensor : library) {
        qint32 status = -1;
        TDF_Sensor(TDF_Insert, sensor, QByteArray(sensor.Sensorname, Sensor_Key_Size), status);
    }
    SensorRecord found{};
    for (auto _ : state) {
        for (const SensorRecord& sensor : library) {
            qint32 status = -1;
            TDF_Sensor(TDF_GetEqual, found, QByteArray(sensor.Sensorname, Sensor_Key_Size), status);
            benchmark::DoNotOptimize(status);
        }
    }
}
BENCHMARK(Bench_Sensor_Lookups)->Unit(benchmark::kMicrosecond);

} // namespace
