// The program start up to a shown main window, on local data files of 1,000 stations with the
// workplace station among them: lock, language, port list, lookup tables, data files, settings,
// the workplace station's lookup, the menu, the first paint. No splash (NOSS).
#include "platform/cp1252.h"
#include "platform/named_mutex.h"
#include "platform/program_state.h"
#include "records/station_record.h"
#include "records/tdf_open.h"
#include "shell/app_info.h"
#include "shell/dxstart.h"
#include "shell/menu_commands.h"
#include "shell/settings_files.h"
#include "shell/start_modes.h"
#include "support.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

namespace {

constexpr int Stations = 1000;

void Write_File(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) < 0)
        throw std::runtime_error("file not written");
}

// A program folder with the data files, the workplace naming a station and German chosen.
class Program_Folder_With_Stations {
public:
    Program_Folder_With_Stations() {
        Open_Bench_Data_Files(dir.path(), QStringLiteral("TTDS_Mutex_bench_startup"));
        Store_Stations(Stations);
        qint32 op = 1;
        qint32 err = 0;
        Open_Close_TDF(op, err);
        Close_Named_Mutex(TTDS_Mutex);

        Arbeitsplatz workplace = Arbeitsplatz_Defaults();
        Put_Text(workplace.Station_Name, Bench_Station_Name(Stations / 2));
        Write_File(dir.filePath(QStringLiteral("KORVEL.WRK")),
                   QByteArray(reinterpret_cast<const char*>(&workplace), sizeof workplace));
        Write_File(dir.filePath(QStringLiteral("KORVEL.LNG")),
                   QByteArray("DEUTSCH").leftJustified(32, ' '));
    }

    QTemporaryDir dir;
};

void BM_Start_To_Shown_Main_Window(benchmark::State& state) {
    Ensure_Gui_Application();
    static Program_Folder_With_Stations folder;
    Command_Line = QStringLiteral("NOSS");
    for (auto _ : state) {
        Init_App_Info();
        auto window = std::make_unique<DXSTART>(nullptr);
        window->show();
        QCoreApplication::processEvents();
        if (!window->isVisible() || Current_Station.Stationsnummer != Stations / 2)
            state.SkipWithError("the main window did not start on the workplace station");
        state.PauseTiming();
        Exit_Program();
        window.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Start_To_Shown_Main_Window)->Unit(benchmark::kMillisecond);

} // namespace
