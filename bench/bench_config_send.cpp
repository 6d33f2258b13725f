// The send of a full station to the logger simulator over loopback TCP (critical error, status and
// type checks, 60 channels read, compared and sent, the other blocks, clear, store and restart),
// the prescribed pauses and the countdown left out, against the same requests sent to the same
// simulator as bare frames; and the retrieve the same way. Counter ms_per_request for both; their
// ratio is the send's share of its own.
#include "link/link_open.h"
#include "link/link_record.h"
#include "link/snap_codec.h"
#include "platform/cp1252.h"
#include "platform/dates.h"
#include "platform/program_state.h"
#include "records/cfg_build.h"
#include "records/record_lists.h"
#include "station/config_retrieve.h"
#include "station/config_send.h"
#include "support.h"
#include "tables/init_global_array.h"

#include <QProcess>
#include <QTcpSocket>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstring>
#include <memory>

namespace {

constexpr quint16 Sim_Address = 1;
// 24, 22, 60 x (10, 9), 5, 7, 11, 19, 25, 4, 3, 204, 205, 0.
constexpr int Send_Requests = 2 + 2 * Channel_Count + 7 + 3;
// 24, 22, 60 x 10, 6, 8, 12, 20, 26, 2, 4.
constexpr int Retrieve_Requests = 2 + Channel_Count + 7;

QStringList Simulator_Options(int filled_channels) {
    return {"--log-bytes", "0", "--filled-channels", QString::number(filled_channels)};
}

// Every channel in use with a sensor of its own, both wind pairs on.
StationRecord Bench_Station() {
    StationRecord station{};
    Init_Station(station);
    Put_Text(station.Stationsname, QStringLiteral("BENCH"));
    station.Stationsnummer = Sim_Address;
    All_Sensors = QList<SensorRecord>(1);
    for (int c = 0; c < Channel_Count; ++c) {
        SensorRecord sensor{};
        Init_Sensor(sensor);
        Put_Text(sensor.Sensorname, QStringLiteral("Sensor %1").arg(c + 1));
        All_Sensors.append(sensor);
        Put_Text(station.Kanal_Sensor[c], QStringLiteral("Sensor %1").arg(c + 1));
        station.Kanal_Aktiv[c] = 1;
    }
    All_Sensors_Count = Channel_Count;
    station.Wind1_Aktiv = station.Wind2_Aktiv = 1;
    return station;
}

} // namespace

static void Bench_Config_Send(benchmark::State& state) {
    Ensure_Gui_Application();
    Init_Global_Array();
    Init_Unix_Epoch();
    Current_Language = QStringLiteral("DEUTSCH");
    QProcess sim;
    KVKommunikationsStruktur link;
    if (!Connect_Simulator(state, sim, link, Sim_Address, Simulator_Options(3)))
        return;
    const StationRecord station = Bench_Station();
    auto blocks = std::make_unique<Stick_Config_File>();
    qint32 err = 0;
    Build_CFG_Records(station, blocks->Station, blocks->Kunde, blocks->OC, blocks->NMEA,
                      blocks->DAC, blocks->DV, blocks->Kanal, err);
    const Send_Hooks hooks;
    double seconds = 0;
    for (auto _ : state) {
        // A logger that holds other channels, so that every send clears it.
        blocks->Kanal[0].Kanal_Aktiv ^= 1;
        const auto start = std::chrono::steady_clock::now();
        const bool ok = Send_Config_Blocks(link, *blocks, hooks);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        Drain(sim);
        if (!ok) {
            state.SkipWithError("the send failed");
            break;
        }
    }
    Stop_Simulator(link, sim);
    state.counters["ms_per_request"] =
        seconds * 1e3 / (static_cast<double>(state.iterations()) * Send_Requests);
}
BENCHMARK(Bench_Config_Send)->Unit(benchmark::kMillisecond)->Iterations(5);

// The send's requests, or the retrieve's, as the program frames them.
QList<QByteArray> Bare_Frames(const Stick_Config_File& blocks, bool send) {
    const auto code = [](int c) { return QByteArray(1, static_cast<char>(c)); };
    const auto bytes = [](const auto& block) {
        return QByteArray(reinterpret_cast<const char*>(&block), sizeof block);
    };
    QList<std::pair<QByteArray, qint32>> requests{{code(24), SNAP_No_Ack}, {code(22), SNAP_No_Ack}};
    for (int c = 0; c < Channel_Count; ++c) {
        requests.append({code(10) + code(c), SNAP_No_Ack});
        if (send)
            requests.append({code(9) + code(c) + bytes(blocks.Kanal[c]), SNAP_Ack_Requested});
    }
    if (send) {
        requests.append({code(5) + bytes(blocks.OC), SNAP_Ack_Requested});
        requests.append({code(7) + bytes(blocks.NMEA), SNAP_Ack_Requested});
        requests.append({code(11) + bytes(blocks.DAC), SNAP_Ack_Requested});
        requests.append({code(19) + bytes(blocks.DV), SNAP_Ack_Requested});
        requests.append({code(25) + bytes(blocks.Kunde), SNAP_Ack_Requested});
        requests.append({code(4), SNAP_No_Ack});
        requests.append({code(3) + bytes(blocks.Station), SNAP_Ack_Requested});
        requests.append({code(204) + QByteArray("CLEAR_SD"), SNAP_Ack_Requested});
        requests.append({code(205), SNAP_Ack_Requested});
        requests.append({code(0) + QByteArray("RESTART"), SNAP_Ack_Requested});
    } else {
        for (int c : {6, 8, 12, 20, 26, 2, 4})
            requests.append({code(c), SNAP_No_Ack});
    }
    QList<QByteArray> frames;
    for (const auto& [data, ack] : requests)
        frames.append(Build_SNAP(SNAP_PC_Address, Sim_Address, ack, SNAP_EDM_Sum, data));
    return frames;
}

// The same round trips to the same simulator without the program: the requests as bare frames on
// one socket, each reply read before the next request goes. Argument: 1 the send's, 0 the
// retrieve's.
static void Bench_Bare_Requests(benchmark::State& state) {
    Ensure_Gui_Application();
    Init_Global_Array();
    Init_Unix_Epoch();
    const bool send = state.range(0) == 1;
    QProcess sim;
    const quint16 port = Start_Simulator(sim, Simulator_Options(send ? 3 : Channel_Count));
    const StationRecord station = Bench_Station();
    auto blocks = std::make_unique<Stick_Config_File>();
    qint32 err = 0;
    Build_CFG_Records(station, blocks->Station, blocks->Kunde, blocks->OC, blocks->NMEA,
                      blocks->DAC, blocks->DV, blocks->Kanal, err);
    const QList<QByteArray> frames = Bare_Frames(*blocks, send);
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    if (port == 0 || !socket.waitForConnected(5000)) {
        state.SkipWithError("no connection to logger-sim");
        return;
    }
    QByteArray buffer;
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (const QByteArray& frame : frames) {
            socket.write(frame);
            socket.waitForBytesWritten(5000);
            quint16 source = 0;
            quint16 destination = 0;
            qint32 ack = 0;
            QByteArray data;
            while (Decode_SNAP_Record(buffer, source, destination, ack, data) != 1) {
                if (!socket.waitForReadyRead(5000))
                    break;
                buffer += socket.readAll();
            }
            buffer.remove(0, SNAP_Frame_Length(buffer));
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        Drain(sim);
    }
    socket.close();
    sim.closeWriteChannel();
    sim.waitForFinished(10000);
    state.counters["ms_per_request"] =
        seconds * 1e3 /
        (static_cast<double>(state.iterations()) * (send ? Send_Requests : Retrieve_Requests));
}
BENCHMARK(Bench_Bare_Requests)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(5);

// The retrieve of a logger with every channel in use, rebuilding left out.
static void Bench_Config_Retrieve(benchmark::State& state) {
    Ensure_Gui_Application();
    Init_Global_Array();
    Init_Unix_Epoch();
    Current_Language = QStringLiteral("DEUTSCH");
    QProcess sim;
    KVKommunikationsStruktur link;
    if (!Connect_Simulator(state, sim, link, Sim_Address, Simulator_Options(Channel_Count)))
        return;
    auto config = std::make_unique<Retrieved_Config>();
    const Retrieve_Hooks hooks;
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const bool ok = Retrieve_Config_Blocks(link, *config, hooks);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        Drain(sim);
        if (!ok) {
            state.SkipWithError("the retrieve failed");
            break;
        }
    }
    Stop_Simulator(link, sim);
    state.counters["ms_per_request"] =
        seconds * 1e3 / (static_cast<double>(state.iterations()) * Retrieve_Requests);
}
BENCHMARK(Bench_Config_Retrieve)->Unit(benchmark::kMillisecond)->Iterations(5);
