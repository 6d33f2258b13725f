#pragma once

// The station window with its channel pages over a small sensor library, and a station that uses
// every kind of channel: analog with EMF, digital, serial with ports, virtual with formulas, both
// wind pairs.

#include "forms/control_text.h"
#include "records/channel_assignment.h"
#include "records/channel_tables.h"
#include "records/sensor_record.h"
#include "sensors/dxdetails.h"
#include "sensors/virtuell.h"
#include "station/pages/tmmessen0140.h"
#include "station/pages/tmmessen4160.h"
#include "station/station_channels.h"
#include "station/station_fixture.h"
#include "station/station_windows.h"
#include "support/dialog_driver.h"
#include "support/service_hooks.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QLabel>

#include <cstring>

namespace channel_fixture {

inline SensorRecord Sensor(const QString& name, qint32 kind, qint32 type, const QString& short_name,
                           qint32 calculation = 0) {
    SensorRecord sensor{};
    Init_Sensor(sensor);
    Put_Text(sensor.Sensorname, name);
    Put_Text(sensor.Kurzbezeichnung, short_name);
    Put_Text(sensor.Bezeichnung, name + QStringLiteral(" lang"));
    Put_Text(sensor.Einheit, QStringLiteral("Einh"));
    sensor.Kanaltyp = kind;
    sensor.Sensortyp = type;
    sensor.Berechnungsart = calculation;
    sensor.Protokoll = kind == 3 ? 2 : 0;
    return sensor;
}

inline const SensorRecord Luft = Sensor(QStringLiteral("Lufttemperatur"), 0, 20, "T-Luft");
inline const SensorRecord Global = Sensor(QStringLiteral("Globalstrahlung"), 0, 19, "Global");
inline const SensorRecord Druck = Sensor(QStringLiteral("Luftdruck"), 0, 16, "Druck");
inline const SensorRecord Feuchte = Sensor(QStringLiteral("Feuchte"), 0, 8, "RH");
inline const SensorRecord Regen = Sensor(QStringLiteral("Regenwippe"), 1, 14, "Regen");
inline const SensorRecord Tuer = Sensor(QStringLiteral("Tuerkontakt"), 2, 0, "Tuer");
inline const SensorRecord Wind = Sensor(QStringLiteral("WIND_WS"), 3, 7, "WS");
inline const SensorRecord Wind_Lower = Sensor(QStringLiteral("wind_ws"), 3, 7, "ws klein");
inline const SensorRecord Taupunkt = Sensor(QStringLiteral("Taupunkt_V"), 5, 4, "TP", 3);

inline void Insert(SensorRecord sensor) {
    qint32 status = -1;
    TDF_Sensor(TDF_Insert, sensor, QByteArray(sensor.Sensorname, Sensor_Key_Size), status);
    QCOMPARE(status, 0);
}

inline QString Name32(const QString& name) {
    return name.leftJustified(Sensor_Key_Size);
}

inline QString Text_Of(const char* field, std::size_t size) {
    return Get_Text(field, size);
}

// S01 radiation with EMF, S02 unused with an EMF left over, S03 air temperature with offset and
// partner, S04 humidity, S13 digital, S20 and S45 serial on ports, S25 and S60 virtual with
// formulas, S31 a name the logger left with in-use 0; pair 1 on (S20, S45), pair 2 off (S60, S03).
inline StationRecord Channel_Station(const QString& name) {
    StationRecord station = Stored_Station(name, 7);
    Station_Channels tables{};
    Channels_From_Station(station, tables);
    Assign_Sensor_To_Kanal(tables, 0, Global, 1);
    tables.Channel_EMK[0] = 12.345678;
    tables.Channel_EMK[1] = 3.5;
    Assign_Sensor_To_Kanal(tables, 2, Luft, 1);
    Put_Text(tables.Channel_LCD[2], QStringLiteral("T aussen"));
    tables.Channel_Offset[2] = -1.25;
    tables.Channel_Vector_Partner[2] = 5;
    Assign_Sensor_To_Kanal(tables, 3, Feuchte, 1);
    Assign_Sensor_To_Kanal(tables, 12, Regen, 1);
    Assign_Sensor_To_Kanal(tables, 19, Wind, 1);
    tables.Channel_Interface[19 - First_Extension_Channel] = 3;
    Assign_Sensor_To_Kanal(tables, 44, Wind, 1);
    tables.Channel_Interface[44 - First_Extension_Channel] = 6;
    Put_Text(tables.Channel_LCD[44], QStringLiteral("Wind 45"));
    for (const int ch : {24, 59}) {
        Assign_Sensor_To_Kanal(tables, ch, Taupunkt, 1);
        Virtual_Formula& formula = tables.Channel_Formula[ch - First_Extension_Channel];
        formula.Eingang[0] = 3;
        formula.Eingang[1] = 13;
        formula.Konstante[0] = 1.5;
        formula.Konstante[4] = -2.25;
        Put_Text(formula.Formeltext, QStringLiteral("(#0+#1)/2"));
    }
    Channels_Into_Station(tables, station);
    Put_Text(station.Kanal_Sensor[30], QStringLiteral("WIND_WS"));
    station.Wind1_Aktiv = 1;
    station.Wind1_WR_Kanal = 20;
    station.Wind1_WG_Kanal = 45;
    station.Wind1_WR_Berechnung = 1;
    station.Wind1_WG_Berechnung = 0;
    station.Wind2_Aktiv = 0;
    station.Wind2_WR_Kanal = 60;
    station.Wind2_WG_Kanal = 3;
    station.Wind2_WR_Berechnung = 0;
    station.Wind2_WG_Berechnung = 1;
    return station;
}

inline QComboBox* Sensor_List(int ch) {
    return Channel_Rows.at(std::size_t(ch)).sensor;
}
inline QLabel* LCD_Label(int ch) {
    return Channel_Rows.at(std::size_t(ch)).lcd;
}
inline QAbstractButton* Details(int ch) {
    return Channel_Rows.at(std::size_t(ch)).details;
}

// The user's choice of an item of the row's sensor list.
inline void Pick(int ch, const QString& item) {
    QComboBox* list = Sensor_List(ch);
    const int index = item == QStringLiteral("---") ? 0 : list->findText(Name32(item));
    QVERIFY2(index >= 0, qPrintable(item));
    list->setCurrentIndex(index);
    emit list->activated(index);
}

// A click on an item of the list's open drop-down, as the user picks it.
inline void Pick_In_Drop_Down(QComboBox* combo, int row) {
    combo->showPopup();
    QAbstractItemView* view = combo->view();
    QVERIFY(QTest::qWaitForWindowExposed(view->window()));
    const QPoint where = view->visualRect(view->model()->index(row, 0)).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, where);
    QTRY_VERIFY(!view->window()->isVisible());
}

// The sensor library, a stored station shown in the window.
class Channel_Home {
public:
    explicit Channel_Home(const StationRecord& shown = Channel_Station(QStringLiteral("Kanaele"))) {
        for (const SensorRecord& sensor :
             {Luft, Global, Druck, Feuchte, Regen, Tuer, Wind, Wind_Lower, Taupunkt})
            Insert(sensor);
        station = shown;
        Store(station);
        home.Workplace(Get_Text(station.Stationsname));
        window = std::make_unique<Station_Form>();
    }

    Station_Home home;
    StationRecord station{};
    std::unique_ptr<Station_Form> window;
};

} // namespace channel_fixture
