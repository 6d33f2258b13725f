#pragma once

// The station window on data files of its own, its station a full configuration linked to the
// logger simulator over loopback TCP, and what the simulator received and holds afterwards.

#include "logger-sim/sim_line.h"
#include "maintenance/dxconfigmsg.h"
#include "maintenance/maintenance_fixture.h"
#include "records/cfg_conventions.h"
#include "records/tst_cfg_fixture.h"
#include "sim_on_demand.h"
#include "station/station_fixture.h"
#include "station/station_windows.h"
#include "support/dialog_driver.h"
#include "support/service_hooks.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QProgressBar>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>

// RTS/CTS on COM1, COM3 and COM6: the window lists the handshake of COM1 and COM2 only.
inline const QList<qint32> Road_Handshakes{1, 0, 1, 0, 0, 1};

// Full_Station as a technician would send it: its sensors stored, its link the simulator's, and
// the ship, tunnel and serial settings made consistent so that the check passes.
inline StationRecord Road_Station(quint16 port, qint32 number) {
    StationRecord station = Full_Station();
    const StationRecord link = Loopback_Station(port);
    Copy_Station_Comm(link, station);
    station.Timeout = 9; // 10 s for a reply on a loaded test machine
    station.Max_Fehler = 0;
    Put_Text(station.Stationsname, QStringLiteral("SIM"));
    station.Stationsnummer = number;
    station.SNAP_Adresse = -1;
    station.Werksdefinition = 0;
    station.Schreibschutz = 0;
    station.Betriebsart = 0;
    station.Tunnel_Aktiv = 0;
    std::copy(Road_Handshakes.begin(), Road_Handshakes.end(), station.COM_Handshake);
    // The fixture's NMEA references are arbitrary channels: the sentences stay off, so the check
    // passes while the block still carries every other NMEA setting.
    NMEA_Settings& nmea = station.NMEA_Settings;
    nmea.NMEA_Aktiv = 0;
    const auto off = [](qint32& active, qint32(&ports)[NMEA_Port_Count]) {
        active = 0;
        std::fill(std::begin(ports), std::end(ports), 0);
    };
    off(nmea.MWV_Aktiv, nmea.MWV_COM);
    off(nmea.MWD_Aktiv, nmea.MWD_COM);
    off(nmea.MTA_Aktiv, nmea.MTA_COM);
    off(nmea.MHU_Aktiv, nmea.MHU_COM);
    off(nmea.MMB_Aktiv, nmea.MMB_COM);
    off(nmea.MTW_Aktiv, nmea.MTW_COM);
    off(nmea.CL31_Aktiv, nmea.CL31_COM);
    off(nmea.TXT_Aktiv, nmea.TXT_COM);
    for (int c = First_Extension_Channel; c < Channel_Count; ++c) {
        const int e = c - First_Extension_Channel;
        station.Ser_Schnittstelle[e] = 1 + c % Logger_Port_Count;
        station.Ser_Protokoll[e] = station.COM_Protokoll[station.Ser_Schnittstelle[e] - 1];
    }
    return station;
}

inline void Store_Sensors(const QList<SensorRecord>& sensors) {
    for (SensorRecord sensor : sensors) {
        qint32 status = -1;
        TDF_Sensor(TDF_Insert, sensor, QByteArray(sensor.Sensorname, Sensor_Key_Size), status);
    }
}

class Config_Road {
public:
    explicit Config_Road(qint32 number = Sim_Station, const QStringList& sim_options = {})
        : sim(QStringList{"--address", QString::number(number), "--log-bytes", "2"} + sim_options) {
        if (!sim.ok())
            return;
        Init_Unix_Epoch();
        Store_Sensors(Full_Library());
        StationRecord station = Road_Station(sim.port(), number);
        Store(station);
        home.Workplace(QStringLiteral("SIM"));
        window = std::make_unique<Station_Form>();
        Codes();
    }

    bool ok() const { return sim.ok() && window; }

    bool Control(const QString& line) { return sim.control(line) == QLatin1String("ok"); }

    // The command code of every request since the last call.
    QList<int> Codes() {
        sim.control(QStringLiteral("status 0"));
        const QStringList lines = sim.received();
        QList<int> codes;
        for (qsizetype i = seen; i < lines.size(); ++i) {
            const QByteArray data =
                QByteArray::fromHex(lines[i].section(QStringLiteral(" data "), 1).toLatin1());
            codes.append(data.isEmpty() ? -1 : static_cast<quint8>(data.front()));
        }
        seen = lines.size();
        return codes;
    }

    void Click(const char* button) {
        QTest::mouseClick(window->Control<QAbstractButton>(QString::fromLatin1(button)),
                          Qt::LeftButton);
    }

    template <class T = QWidget>
    T* Page_Control(Station_Page_Item item, const QString& name, int index = 0) {
        auto* page = dynamic_cast<Control_Host*>(window->form->Page_Window(item));
        return page ? page->Control<T>(name, index) : nullptr;
    }

    // The blocks the simulator holds, asked on a line of the test's own.
    std::unique_ptr<Stick_Config_File> Logger_Blocks(quint16 address) {
        auto blocks = std::make_unique<Stick_Config_File>();
        const std::unique_ptr<Sim_Line> line = Sim_Line::Tcp(sim.port());
        const auto get = [&](QByteArray request, void* block, std::size_t size) {
            const std::optional<Sim_Reply> reply = line->ask(address, 0, request);
            if (reply && static_cast<std::size_t>(reply->data.size()) == size)
                std::memcpy(block, reply->data.constData(), size);
        };
        get(QByteArray(1, 4), &blocks->Station, sizeof blocks->Station);
        get(QByteArray(1, 26), &blocks->Kunde, sizeof blocks->Kunde);
        get(QByteArray(1, 6), &blocks->OC, sizeof blocks->OC);
        get(QByteArray(1, 8), &blocks->NMEA, sizeof blocks->NMEA);
        get(QByteArray(1, 12), &blocks->DAC, sizeof blocks->DAC);
        get(QByteArray(1, 20), &blocks->DV, sizeof blocks->DV);
        for (int c = 0; c < Channel_Count; ++c)
            get(QByteArray(1, 10) + QByteArray(1, static_cast<char>(c)), &blocks->Kanal[c],
                sizeof(KanalBlock));
        Codes();
        return blocks;
    }

    Sim_On_Demand sim;
    Station_Home home;
    std::unique_ptr<Station_Form> window;

private:
    qsizetype seen = 0;
};

// The codes of a send that goes through: with or without the clear.
inline QList<int> Send_Codes(bool clear) {
    QList<int> codes{24, 22};
    for (int c = 0; c < Channel_Count; ++c)
        codes << 10 << 9;
    codes << 5 << 7 << 11 << 19 << 25 << 4 << 3;
    if (clear)
        codes << 204;
    codes << 205 << 0;
    return codes;
}

// The countdown opens only after the transfer, its saves and its prescribed pauses.
inline constexpr int Send_Wait_Ms = 60000;

// Clicks Send, confirms, and lets the countdown run its ticks at once.
inline Dialog_Run Send(Config_Road& road, Msg_Box_Hook& boxes) {
    boxes.expect(Msg_Result::Yes);
    return Drive_Dialog<DXCONFIGMSG>([&road] { road.Click("cmdSend"); },
                                     [](DXCONFIGMSG* countdown) {
                                         for (int tick = 0; tick < 15; ++tick)
                                             countdown->DXCONFIGMSG_TIMER1_WM_TIMER();
                                     },
                                     {}, Send_Wait_Ms);
}

// Runs action once, at the next dispatch of messages after the window's progress bar reaches
// value: as a user's input comes in while the job waits for the logger.
class At_Progress {
public:
    At_Progress(Config_Road& road, int value, std::function<void()> action)
        : action(std::move(action)) {
        auto* bar = road.window->Control<QProgressBar>(QStringLiteral("pbProgress"));
        QObject::connect(bar, &QProgressBar::valueChanged, &context, [this, value](int now) {
            if (now == value && !posted) {
                posted = true;
                QMetaObject::invokeMethod(&context, this->action, Qt::QueuedConnection);
            }
        });
    }

private:
    std::function<void()> action;
    bool posted = false;
    QObject context;
};

// Runs action once, at the next dispatch of messages after the window shows its save label: as a
// user's input comes in while a save waits for the store.
class At_Save {
public:
    At_Save(Config_Road& road, std::function<void()> action) : watch(std::move(action)) {
        road.window->Control(QStringLiteral("lblSave"))->installEventFilter(&watch);
    }

private:
    class Show_Watch : public QObject {
    public:
        explicit Show_Watch(std::function<void()> action) : action(std::move(action)) {}

    protected:
        bool eventFilter(QObject* /*watched*/, QEvent* event) override {
            if (event->type() == QEvent::Show && !posted) {
                posted = true;
                QMetaObject::invokeMethod(this, action, Qt::QueuedConnection);
            }
            return false;
        }

    private:
        std::function<void()> action;
        bool posted = false;
    };
    Show_Watch watch;
};
