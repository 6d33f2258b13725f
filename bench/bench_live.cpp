// One poll of the instant-values loop against the logger simulator over loopback TCP, with all
// 60 channels in use, their values changing and six fields changing colour on every poll, shown
// on a visible page; beside it the bare request, and a bare-Qt cycle doing the same screen work
// (60 setText, six palette changes, one processEvents) with plain labels.
//   build/release/bench/bench_live
// The overhead: (cycle - request) / (bare-Qt cycle - request).
#include "link/link_open.h"
#include "link/link_record.h"
#include "link/value_records.h"
#include "link/value_requests.h"
#include "live/live_slots.h"
#include "live/pages/tmmomentan.h"
#include "logger-sim/sim_process.h"
#include "platform/cp1252.h"
#include "platform/dates.h"
#include "platform/program_state.h"
#include "platform/services.h"
#include "records/modem_record.h"
#include "records/station_record.h"
#include "support.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

constexpr int Changing = 6; // fields that change colour on every poll
constexpr double Status_Code = 99999902;

void Ensure_Application() {
    Ensure_Gui_Application();
    Init_Unix_Epoch();
}

// The simulator with 60 channels whose values move, and an open link to it.
class Logger {
public:
    Logger()
        : sim({"--tcp", "0", "--address", "7", "--filled-channels", "60", "--value-step", "1"}) {
        if (!sim.ok())
            throw std::runtime_error("logger-sim did not start");
        StationRecord station{};
        Init_Station(station);
        station.Stationsnummer = 7;
        station.SNAP_Adresse = 7;
        station.PC_Port = 0;
        Put_Text(station.PC_Host, QStringLiteral("127.0.0.1"));
        station.PC_SNAP_Port = sim.port();
        station.Timeout = 1;
        for (int c = 0; c < Channel_Count; ++c) {
            station.Kanal_Aktiv[c] = 1;
            Put_Text(station.Kanal_LCD_Name[c], QStringLiteral("Kanal %1").arg(c + 1));
        }
        for (int e = 0; e < Extension_Count; ++e)
            station.Ser_Dezimalstellen[e] = 2;
        Current_Station = station;
        ModemRecord modem{};
        Init_Modem(modem);
        InitKVKommunikationsStruktur(link, station, modem);
        if (OpenComPort(link) != link.ComPort)
            throw std::runtime_error("link did not open");
    }
    ~Logger() { CloseComPort(link); }
    Logger(const Logger&) = delete;
    Logger& operator=(const Logger&) = delete;

    // Every other poll the first six values are status codes.
    void Next(MomentanwertRecord& record, bool odd) {
        // The simulator logs each frame it receives; read the log now and then, or its pipe
        // fills and it stops answering.
        if (++polls % 256 == 0)
            sim.control(QStringLiteral("status 0")); // a round trip reads the log up to it
        if (DX_Get_Momentanwert(link, record) != 1)
            throw std::runtime_error("no reply to poll " + std::to_string(polls));
        if (odd)
            for (int i = 0; i < Changing; ++i)
                record.Wert[i * 10] = Status_Code;
    }

    Logger_Sim_Process sim;
    KVKommunikationsStruktur link{};
    qint64 polls = 0;
};

Logger& The_Logger() {
    static Logger logger;
    return logger;
}

void Bench_Request(benchmark::State& state) {
    Ensure_Application();
    Logger& logger = The_Logger();
    MomentanwertRecord record{};
    bool odd = false;
    for (auto _ : state) {
        logger.Next(record, odd = !odd);
        benchmark::DoNotOptimize(record);
    }
}
BENCHMARK(Bench_Request)->Unit(benchmark::kMicrosecond);

void Bench_Poll_Cycle(benchmark::State& state) {
    Ensure_Application();
    Logger& logger = The_Logger();
    QWidget host;
    host.resize(946, 683);
    TMMOMENTAN* page = TMMOMENTAN_Show(&host, 0, 0);
    page->setGeometry(10, 30, 916, 570);
    page->show();
    QLabel date(&host);
    QLabel lamp(&host);
    host.show();
    const Live_Slots table = Build_Live_Slots(Current_Station, false);
    Prepare_Page(table, true);
    Status_Flags last{};
    qint32 phase = 1;
    MomentanwertRecord record{};
    bool odd = false;
    for (auto _ : state) {
        Toggle_Lamp(&lamp, phase);
        logger.Next(record, odd = !odd);
        Show_Record(table, record, last);
        Show_Record_Time(&date, record.Zeit);
        Pump_Messages();
    }
}
BENCHMARK(Bench_Poll_Cycle)->Unit(benchmark::kMicrosecond);

void Bench_Bare_Qt_Cycle(benchmark::State& state) {
    Ensure_Application();
    Logger& logger = The_Logger();
    QWidget host;
    host.resize(946, 683);
    std::array<std::unique_ptr<QLabel>, Channel_Count> labels;
    for (int k = 0; k < Channel_Count; ++k) {
        labels[k] = std::make_unique<QLabel>(&host);
        labels[k]->setGeometry(10 + (k / 20) * 300, 40 + (k % 20) * 24, 83, 20);
        labels[k]->setAutoFillBackground(true);
    }
    host.show();
    const QPalette normal = labels[0]->palette();
    QPalette status = normal;
    status.setColor(QPalette::WindowText, QColor(255, 255, 0));
    status.setColor(QPalette::Window, QColor(128, 0, 0));
    MomentanwertRecord record{};
    bool odd = false;
    for (auto _ : state) {
        logger.Next(record, odd = !odd);
        for (int k = 0; k < Channel_Count; ++k)
            labels[k]->setText(QString::number(record.Wert[k], 'f', 2));
        for (int i = 0; i < Changing; ++i)
            labels[i * 10]->setPalette(odd ? status : normal);
        QCoreApplication::processEvents();
    }
}
BENCHMARK(Bench_Bare_Qt_Cycle)->Unit(benchmark::kMicrosecond);

} // namespace
