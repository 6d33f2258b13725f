// A station with all 60 channels in use shown on the two channel pages over a library of 500
// sensor definitions: the sensor lists filled from the data file and each row's sensor selected,
// against bare Qt filling and selecting 60 drop-down lists with the same texts. The ratio of the
// two is the pages' own cost.
#include "platform/cp1252.h"
#include "platform/program_state.h"
#include "records/channel_assignment.h"
#include "records/channel_tables.h"
#include "records/record_lists.h"
#include "records/sensor_record.h"
#include "station/pages/tmmessen0140.h"
#include "station/pages/tmmessen4160.h"
#include "station/station_channels.h"
#include "support.h"
#include "tables/init_global_array.h"

#include <QApplication>
#include <QComboBox>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <array>
#include <memory>

namespace {

constexpr int Sensors = 500;

// Kinds in the library: 200 analog, 50 digital, 50 state, 200 serial or virtual.
qint32 Kind_Of(int number) {
    if (number < 200)
        return 0;
    if (number < 250)
        return 1;
    if (number < 300)
        return 2;
    return number % 2 == 0 ? 3 : 5;
}

// The data files with the sensor library, the two pages, and a station whose every channel has
// the last sensor of its row's list.
class Channel_Bench {
public:
    Channel_Bench() {
        Current_Language = QStringLiteral("DEUTSCH");
        Init_Global_Array();
        Open_Bench_Data_Files(dir.path(), QStringLiteral("TTDS_Mutex_bench_channel_pages"));
        Store_Sensors(Sensors,
                      [](int number, SensorRecord& sensor) { sensor.Kanaltyp = Kind_Of(number); });
        host = std::make_unique<QWidget>();
        first = new TMMESSEN0140(host.get());
        second = new TMMESSEN4160(host.get());
        Load_All_Sensors();
        Station_Channels tables{};
        Init_Station(station);
        Channels_From_Station(station, tables);
        for (qint32 ch = 0; ch < Channel_Count; ++ch) {
            const QList<SensorRecord>& list = Channel_Sensor_List(ch);
            Assign_Sensor_To_Kanal(tables, ch, list.at(Channel_Sensor_List_Count(ch)), 1);
        }
        Channels_Into_Station(tables, station);
    }

    QTemporaryDir dir;
    std::unique_ptr<QWidget> host;
    TMMESSEN0140* first = nullptr;
    TMMESSEN4160* second = nullptr;
    StationRecord station{};
};

Channel_Bench& Bench() {
    Ensure_Gui_Application();
    static Channel_Bench bench;
    return bench;
}

void BM_Channel_Pages_Shown(benchmark::State& state) {
    Channel_Bench& bench = Bench();
    for (auto _ : state) {
        Fill_cbKanalSensor();
        Filling_Controls = 1;
        Show_Channel_Rows(bench.station);
        Filling_Controls = 0;
    }
    if (Channel_Rows.at(59).sensor->currentIndex() <= 0)
        state.SkipWithError("the last row shows no sensor");
}
BENCHMARK(BM_Channel_Pages_Shown)->Unit(benchmark::kMillisecond);

// Bare Qt: the same item texts into 60 lists, each then selecting its channel's sensor.
void BM_Bare_Lists_Same_Texts(benchmark::State& state) {
    Channel_Bench& bench = Bench();
    std::array<QStringList, Channel_Count> items;
    for (qint32 ch = 0; ch < Channel_Count; ++ch) {
        const QComboBox* list = Channel_Rows.at(std::size_t(ch)).sensor;
        for (int i = 0; i < list->count(); ++i)
            items.at(ch).append(list->itemText(i));
    }
    QWidget host;
    std::array<QComboBox*, Channel_Count> lists{};
    for (QComboBox*& list : lists)
        list = new QComboBox(&host);
    for (auto _ : state) {
        for (qint32 ch = 0; ch < Channel_Count; ++ch) {
            QComboBox* list = lists.at(ch);
            list->clear();
            list->addItems(items.at(ch));
            list->setCurrentIndex(list->findText(Get_Text(bench.station.Kanal_Sensor[ch])));
        }
    }
}
BENCHMARK(BM_Bare_Lists_Same_Texts)->Unit(benchmark::kMillisecond);

// The library's read from the data file alone, which the pages' figure includes.
void BM_Sensor_Library_Read(benchmark::State& state) {
    Bench();
    for (auto _ : state)
        Load_All_Sensors();
}
BENCHMARK(BM_Sensor_Library_Read)->Unit(benchmark::kMillisecond);

} // namespace
