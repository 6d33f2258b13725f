/*
 * Sets up what benchmarks share in one process: a Qt application object, the record files of a
 * chosen folder with numbered stations and sensors in them, and a child simulator process reached
 * over TCP. An application object must exist before the simulator's default path is worked out,
 * and the data files must be open before records are stored. Connect_Simulator checks that the
 * program exists, starts it, fills the link record and opens it; Drain and Stop_Simulator then
 * work on the same process. Failures to open or store throw, while a simulator that cannot be
 * reached skips the benchmark.
 */
#include "support.h"

#include "forms/program_look.h"
#include "link/link_open.h"
#include "platform/cp1252.h"
#include "platform/named_mutex.h"
#include "platform/program_state.h"
#include "records/sensor_record.h"
#include "records/station_record.h"
#include "records/tdf_access.h"
#include "records/tdf_files.h"
#include "records/tdf_open.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

#include <cstring>
#include <stdexcept>

namespace {

// Qt keeps references to these for as long as the application object lives, so they have static
// lifetime and are not locals of the functions below.
int argc = 1;
char name[] = "bench";
char* argv[] = {name, nullptr};

} // namespace

void Ensure_Gui_Application() {
    // Any existing instance ends the call, even a plain QCoreApplication, so a run that needs
    // widgets must call this before Ensure_Core_Application.
    if (QCoreApplication::instance())
        return;
    // Must be set before the constructor, which picks the platform plugin; a value from the
    // environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    new QApplication(argc, argv); // lives to the end
    Install_Program_Look(QStringLiteral("DEUTSCH"));
}

void Ensure_Core_Application() {
    if (!QCoreApplication::instance())
        new QCoreApplication(argc, argv); // lives to the end
}

void Open_Bench_Data_Files(const QString& folder, const QString& mutex_name) {
    qputenv("KORVEL_HOME", folder.toUtf8());
    QDir::setCurrent(folder);
    Data_Directory = folder + QLatin1Char('/');
    TTDS_Mutex = Create_Named_Mutex(mutex_name);
    Init_TDF_Table();
    qint32 op = 0;
    qint32 err = 0;
    Open_Close_TDF(op, err);
    if (err != 0)
        throw std::runtime_error("data files not opened");
}

QString Bench_Station_Name(int number) {
    // Four digits is a minimum width: 42 gives "STATION 0042", 12345 gives "STATION 12345".
    return QStringLiteral("STATION %1").arg(number, 4, 10, QLatin1Char('0'));
}

void Store_Stations(int count) {
    for (int number = 0; number < count; ++number) {
        StationRecord station{};
        Init_Station(station);
        Put_Text(station.Stationsname, Bench_Station_Name(number));
        station.Stationsnummer = number;
        // Starts as a failure, so an insert that leaves it untouched is not taken for success.
        qint32 status = -1;
        // The key is the station name in code page 1252, padded with blanks to the key size; a
        // longer name would not be cut.
        TDF_Station(TDF_Insert, station,
                    To_Cp1252(Bench_Station_Name(number)).leftJustified(Station_Key_Size, ' '),
                    status);
        if (status != 0)
            throw std::runtime_error("station not stored");
    }
}

void Store_Sensors(int count, const std::function<void(int, SensorRecord&)>& shape) {
    for (int number = 0; number < count; ++number) {
        SensorRecord sensor{};
        Init_Sensor(sensor);
        const QString name = QStringLiteral("SENSOR %1").arg(number, 3, 10, QLatin1Char('0'));
        Put_Text(sensor.Sensorname, name);
        // Runs after the defaults and the name are set, so it can override them; the key below
        // still comes from the local name.
        if (shape)
            shape(number, sensor);
        qint32 status = -1;
        TDF_Sensor(TDF_Insert, sensor, To_Cp1252(name).leftJustified(32, ' '), status);
        if (status != 0)
            throw std::runtime_error("sensor not stored");
    }
}

namespace {

// The simulator beside the benchmarks' build folder, or the one LOGGER_SIM names.
QString Simulator_Path() {
    const QString given = qEnvironmentVariable("LOGGER_SIM");
    if (!given.isEmpty())
        return given;
    return QDir(QCoreApplication::applicationDirPath())
        .filePath(QStringLiteral("../bin/logger-sim"));
}

} // namespace

quint16 Start_Simulator(QProcess& sim, const QStringList& options) {
    sim.start(Simulator_Path(),
              QStringList{QStringLiteral("--tcp"), QStringLiteral("0")} + options);
    if (!sim.waitForStarted())
        return 0;
    quint16 port = 0;
    for (;;) {
        // Takes whole lines only; a half-received line stays buffered until the rest arrives.
        // "port 40123" leaves 40123 after the first five characters, and the port is returned only
        // once "listening" follows.
        while (sim.canReadLine()) {
            const QByteArray line = sim.readLine().trimmed();
            if (line.startsWith("port "))
                port = static_cast<quint16>(line.mid(5).toUInt());
            if (line == "listening")
                return port;
        }
        // The ten seconds apply to each wait for new output, not to the whole start.
        if (!sim.waitForReadyRead(10000))
            return 0;
    }
}

bool Connect_Simulator(benchmark::State& state, QProcess& sim, KVKommunikationsStruktur& link,
                       quint16 address, const QStringList& options) {
    if (!QFileInfo::exists(Simulator_Path())) {
        state.SkipWithError("no logger-sim beside the benchmarks");
        return false;
    }
    const quint16 port = Start_Simulator(sim, options);
    if (port == 0) {
        state.SkipWithError("logger-sim did not start");
        return false;
    }
    std::memset(&link, 0, sizeof link);
    Put_Text(link.Host, QStringLiteral("127.0.0.1"));
    link.TcpPort = port;
    link.TimeOut = 3;
    link.Address = address;
    if (OpenComPort(link) != 0) {
        state.SkipWithError("no connection to logger-sim");
        return false;
    }
    return true;
}

void Drain(QProcess& sim) {
    // A timeout of 0 never blocks: the loop ends as soon as nothing new is waiting.
    while (sim.waitForReadyRead(0))
        sim.readAllStandardOutput();
}

void Stop_Simulator(KVKommunikationsStruktur& link, QProcess& sim) {
    CloseComPort(link);
    // Gives the simulator end of input on its standard input; the wait for its exit is limited to
    // ten seconds.
    sim.closeWriteChannel();
    sim.waitForFinished(10000);
}
