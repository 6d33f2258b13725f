#pragma once

// The windows and states the sweeps open beyond what the main menu opens: stations whose switches
// open every field of the pages, and the channel dialogs of a station with a free formula.

#include "forms/tab_strip.h"
#include "records/cfg_build.h"
#include "records/usb_stick_file.h"
#include "sensors/channel_fixture.h"
#include "sensors/sensor_fixture.h"

#include <QtTest>

namespace sweep_windows {

inline void Choose_Tab(const DXSTATION& window, int item) {
    auto* tabs = window.Control<Tab_Strip>(QStringLiteral("tabStation"));
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(item).center());
}

inline void Open_Outputs(OC_Ausgang& output) {
    output.Prozess_Aktiv = 1;
    output.Zyklus_Aktiv = 1;
    output.Fehler_Aktiv = 1;
}

// Every switch that opens fields on the pages of a standard station.
inline StationRecord Standard_Station(const QString& name) {
    StationRecord station = Stored_Station(name, 4711);
    station.PC_Port = 0;
    Open_Outputs(station.OC_Settings.OC1);
    Open_Outputs(station.OC_Settings.OC2);
    station.NMEA_Settings.NMEA_Aktiv = 1;
    station.DAC_Settings.DAC_Aktiv = 1;
    station.Wind1_Aktiv = 1;
    station.Wind2_Aktiv = 1;
    return station;
}

inline StationRecord Ship_Station(const QString& name) {
    StationRecord station = Standard_Station(name);
    station.Betriebsart = 2;
    station.Bordrechner_Aktiv = 1;
    station.Bordrechner_Redundant = 1;
    station.Tunnel_Aktiv = 1;
    station.Tunnel_Redundant = 1;
    station.Funktionsart = 1;
    return station;
}

// The switching outputs of a stored station where they reach the logger: the record stored, the
// block sent and the stick file written from it.
struct Outputs_Sent {
    OC_Settings store{};
    OC_Settings block{};
    OC_Settings stick{};
};

inline Outputs_Sent Outputs_Of(const StationRecord& stored) {
    Outputs_Sent sent;
    sent.store = stored.OC_Settings;
    Station_Block station_block{};
    Kunde_Block customer{};
    NMEA_Settings nmea{};
    DAC_Settings dac{};
    DV_Block dv{};
    std::array<KanalBlock, Channel_Count> channels{};
    qint32 err = -1;
    Build_CFG_Records(stored, station_block, customer, sent.block, nmea, dac, dv, channels, err);
    Stick_Config_File stick{};
    qint32 stick_err = -1;
    Build_Stick_File(stored, stick, stick_err);
    sent.stick = stick.OC;
    return sent;
}

inline bool In_A_Page(const DXSTATION& form, const QWidget* widget) {
    for (const QPointer<QWidget>& page : form.Pages())
        if (page && page->isAncestorOf(widget))
            return true;
    return false;
}

// The sensor library of the channel fixture and a virtual channel with the free formula, whose
// kind opens the formula and all five constants.
inline const SensorRecord Free_Formula =
    channel_fixture::Sensor(QStringLiteral("Frei_V"), 5, 4, QStringLiteral("Frei"), 0);
inline constexpr int Free_Formula_Channel = 25;

struct Channel_Dialog_Home {
    Station_Home home;
    std::unique_ptr<Station_Form> window;

    Channel_Dialog_Home() {
        using namespace channel_fixture;
        for (const SensorRecord& sensor :
             {Luft, Global, Druck, Feuchte, Regen, Tuer, Wind, Wind_Lower, Taupunkt, Free_Formula})
            Insert(sensor);
        StationRecord station = Channel_Station(QStringLiteral("Kanaele"));
        Station_Channels tables{};
        Channels_From_Station(station, tables);
        Assign_Sensor_To_Kanal(tables, Free_Formula_Channel, Free_Formula, 1);
        Virtual_Formula& formula =
            tables.Channel_Formula[Free_Formula_Channel - First_Extension_Channel];
        formula.Berechnungsart = 0;
        formula.Eingang[0] = 3;
        Put_Text(formula.Formeltext, QStringLiteral("#0+1"));
        Channels_Into_Station(tables, station);
        Store(station);
        home.Workplace(QStringLiteral("Kanaele"));
        window = std::make_unique<Station_Form>();
    }
};

// The offscreen platform's notes on each menu it pops up would use up the warnings a test may
// print before the fault lines come.
inline QtMessageHandler Test_Handler = nullptr;

inline void Without_Platform_Notes(QtMsgType type, const QMessageLogContext& context,
                                   const QString& message) {
    if (type == QtWarningMsg && message.startsWith(QStringLiteral("This plugin does not support")))
        return;
    Test_Handler(type, context, message);
}

} // namespace sweep_windows
