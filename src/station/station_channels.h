#pragma once

// The channel rows of both channel pages, the wind-pair frame and what the station window does
// with them: the sensor lists, the show and read steps, the sensor choice and the editors it
// opens. The editors live above this library; it reaches them through Install_Channel_Editors.

#include "records/sensor_record.h"
#include "records/station_record.h"
#include "station/channel_items.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QtGlobal>

#include <array>

class QAbstractButton;
class QComboBox;
class QLabel;
class QWidget;

// The 0-based channel the channel editors work on; set only by the rows' handlers.
extern qint32 Selected_Channel;

// One channel page's row controls, index = row.
template <int Rows> struct Channel_Row_Controls {
    std::array<QPointer<QLabel>, Rows> lblKanal;
    std::array<QPointer<QComboBox>, Rows> cbSensor;
    std::array<QPointer<QLabel>, Rows> lblLCD;
    std::array<QPointer<QAbstractButton>, Rows> cmdDetails;
};

// The sensor list a channel's row offers: analog, digital, state, or serial and virtual.
const QList<SensorRecord>& Channel_Sensor_List(qint32 ch);
qint32 Channel_Sensor_List_Count(qint32 ch);

// A channel's class by its index: 0 analog (S01..S12), 1 digital (S13..S15), 2 state (S16,
// S17), 3 serial or virtual (S18..S60).
constexpr int Channel_Class(qint32 ch) {
    return ch < 12 ? 0 : ch < 15 ? 1 : ch < First_Extension_Channel ? 2 : 3;
}

// The label background of a channel's class (0x00BBGGRR).
constexpr quint32 Channel_Class_Colour(qint32 ch) {
    constexpr quint32 colours[] = {0x80FF80, 0xFFFF80, 0xFF8080, 0xA29AC7};
    return colours[Channel_Class(ch)];
}

// The sensor type of the first loaded definition of that name (blank-filled to 32), else 0.
qint32 Get_Sensortyp(const QString& name);

// The rows' handlers, for the row of channel ch; page is the editor's parent.
void Channel_Sensor_Chosen(QWidget* page, qint32 ch);
void Channel_Details_Clicked(QWidget* page, qint32 ch);

// The row label of the channel's LCD name, or null while its page does not exist.
QLabel* Channel_LCD_Label(qint32 ch);

// The two channel editors, installed at start by the library that holds them.
using Channel_Editor = qint32 (*)(QWidget* parent, qint32 modal, qint32 user_value);
void Install_Channel_Editors(Channel_Editor details, Channel_Editor virtual_sensor);

// The sensor lists of every channel row, from the loaded sensor definitions; each row on item 0.
void Fill_cbKanalSensor();
// The wind-pair channel lists, each keeping its selected index.
void Fill_cbWindKanal();

// The station window's show steps on the channel pages: the rows from the record's channels.
void Show_Channels_0140(const StationRecord& record);
void Show_Channels_4160(const StationRecord& record);
