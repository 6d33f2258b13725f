// Entering the first NMEA tab from itself: the page left is read and the NMEA and ship pages
// shown again, their 30 channel lists refilled with 61 items each. Against a bare Qt baseline
// that refills 30 lists with the same texts, keeping their choice, and sets as many check boxes.
// The ratio of the two is the pages' own cost.
#include "forms/tab_strip.h"
#include "platform/cp1252.h"
#include "platform/named_mutex.h"
#include "platform/program_state.h"
#include "records/channel_tables.h"
#include "records/station_record.h"
#include "records/tdf_files.h"
#include "records/tdf_open.h"
#include "shell/settings_files.h"
#include "station/dxstation.h"
#include "station/station_globals.h"
#include "station/station_windows.h"
#include "support.h"
#include "tables/init_global_array.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace {

constexpr int Channel_Lists = 30;
constexpr int Check_Boxes = 59; // both NMEA pages and the ship page

class Program_Folder {
public:
    Program_Folder() {
        qputenv("KORVEL_HOME", dir.path().toUtf8());
        QDir::setCurrent(dir.path());
        Current_Language = QStringLiteral("DEUTSCH");
        Init_Global_Array();
        Data_Directory = dir.path() + QLatin1Char('/');
        TTDS_Mutex = Create_Named_Mutex(QStringLiteral("TTDS_Mutex_bench_nmea_tab"));
        Init_TDF_Table();
        qint32 op = 0;
        qint32 err = 0;
        Open_Close_TDF(op, err);
        if (err != 0)
            throw std::runtime_error("data files not opened");
        ArbeitsplatzRecord = Arbeitsplatz_Defaults();
        Install_Station_Windows();
    }

    QTemporaryDir dir;
};

QStringList Channel_Items() {
    QStringList items = {QStringLiteral("---")};
    for (int c = 0; c < Channel_Count; ++c)
        items.append(QStringLiteral("S%1   ").arg(c + 1, 2, 10, QLatin1Char('0')) +
                     QStringLiteral("SENSOR %1").arg(c).leftJustified(32));
    return items;
}

void BM_Enter_NMEA_Tab(benchmark::State& state) {
    Ensure_Gui_Application();
    static Program_Folder folder;
    for (int c = 0; c < Channel_Count; ++c)
        Put_Text(Channel_Tables.Channel_Sensor[c], QStringLiteral("SENSOR %1").arg(c));
    DXSTATION window(nullptr);
    window.show();
    window.Control<Tab_Strip>(QStringLiteral("tabStation"))->setCurrentIndex(Page_NMEA);
    for (auto _ : state) {
        Station_Page = Page_NMEA;
        window.DXSTATION_TAB_SELCHANGE();
    }
}
BENCHMARK(BM_Enter_NMEA_Tab)->Unit(benchmark::kMicrosecond);

void BM_Bare_Qt_Refill(benchmark::State& state) {
    Ensure_Gui_Application();
    QWidget window;
    std::vector<QComboBox*> lists;
    std::vector<QCheckBox*> boxes;
    for (int i = 0; i < Channel_Lists; ++i)
        lists.push_back(new QComboBox(&window));
    for (int i = 0; i < Check_Boxes; ++i)
        boxes.push_back(new QCheckBox(&window));
    window.show();
    const QStringList items = Channel_Items();
    int round = 0;
    for (auto _ : state) {
        for (QComboBox* list : lists) {
            const int kept = list->currentIndex();
            list->clear();
            list->addItems(items);
            list->setCurrentIndex(kept < 0 ? round % 61 : kept);
        }
        for (QCheckBox* box : boxes)
            box->setChecked(!box->isChecked());
        ++round;
    }
}
BENCHMARK(BM_Bare_Qt_Refill)->Unit(benchmark::kMicrosecond);

} // namespace
