#pragma once

// The workplace station of the mean-value roads and the simulated logger configured as it.

#include "e2e_fixture.h"
#include "link/block_commands.h"
#include "link/link_fixtures.h"
#include "link/link_open.h"
#include "records/cfg_conventions.h"
#include "records/sensor_record.h"
#include "records/station_block.h"
#include "tables/output_vocabulary.h"

#include <memory>

inline constexpr qint32 Ten_Minutes = 5; // row of the interval table

inline const QString Short_Names[] = {QStringLiteral("Temp"), QStringLiteral("Feuchte \"rel\""),
                                      QStringLiteral("Druck;hPa,abs")};

inline QString Key(const QString& name) {
    return name.leftJustified(32, QLatin1Char(' '));
}

// The workplace station with channels 1, 2 and 18 in use and a sensor with one decimal on
// channel 1 (channel 2's sensor is not stored: whole numbers), and the simulated logger
// configured as that station. The simulator's records keep three channels with extremes.
inline bool Configure(Program_With_Logger& program, qint32 interval_row = Ten_Minutes) {
    auto station = std::make_unique<StationRecord>();
    qint32 status = -1;
    TDF_Station(TDF_GetEqual, *station, To_Cp1252(Key(QStringLiteral("SIM"))), status);
    if (status != 0)
        return false;
    station->Letzte_Konfiguration = Date_Serial(2024, 1, 1);
    station->Mittelwert_Intervall = interval_row;
    station->Extremwerte = 1;
    const int channels[] = {0, 1, First_Extension_Channel};
    for (int i = 0; i < 3; ++i) {
        station->Kanal_Aktiv[channels[i]] = 1;
        Put_Text(station->Kanal_LCD_Name[channels[i]], QStringLiteral(" ") + Short_Names[i]);
    }
    Put_Text(station->Kanal_Sensor[0], QStringLiteral("PT100"));
    Put_Text(station->Kanal_Sensor[1], QStringLiteral("NICHT GESPEICHERT"));
    station->Ser_Dezimalstellen[0] = 2;
    Put_Text(station->Ser_Bezeichnung[0], QStringLiteral("Barometer"));
    TDF_Station(TDF_Update, *station, To_Cp1252(Key(QStringLiteral("SIM"))), status);
    if (status != 0)
        return false;
    auto sensor = std::make_unique<SensorRecord>();
    Init_Sensor(*sensor);
    Put_Text(sensor->Sensorname, QStringLiteral("PT100"));
    sensor->Dezimalstellen = 1;
    TDF_Sensor(TDF_Insert, *sensor, To_Cp1252(Key(QStringLiteral("PT100"))), status);
    if (status != 0)
        return false;
    GetSetArbeitsplatz(1);

    KVKommunikationsStruktur link = Tcp_Link(program.sim.port(), 2);
    link.Address = Sim_Station;
    if (OpenComPort(link) != link.ComPort)
        return false;
    Station_Block block{};
    bool sent = DX_Get_Station(link, block) == 1;
    block.Stationsnummer = Sim_Station;
    Text_To_Logger(block.Stationsname, sizeof block.Stationsname, "SIM", Trim::None);
    block.Konfigurationszeit = Date_To_Unix(Current_Station.Letzte_Konfiguration);
    block.Mittelwert_Intervall = Intervall_Array.at(interval_row);
    block.Extremwerte = 1;
    Close_Block(block);
    sent = sent && DX_Set_Station(link, block) == 1;
    CloseComPort(link);
    program.Codes();
    return sent;
}
