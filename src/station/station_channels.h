#pragma once

// The channel rows of both channel pages, the wind-pair frame and what the station window does
// with them: the sensor lists, the show and read steps, the sensor choice and the editors it
// opens. The editors live above this library; it reaches them through Install_Channel_Editors.

#include "records/sensor_record.h"
#include "records/station_record.h"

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

// The label background of a channel's class (0x00BBGGRR): analog, digital, state, serial or
// virtual.
constexpr quint32 Channel_Class_Colour(qint32 ch) {
    if (ch < 12)
        return 0x80FF80;
    if (ch < 15)
        return 0xFFFF80;
    if (ch < First_Extension_Channel)
        return 0xFF8080;
    return 0xA29AC7;
}

// "S" + two-digit number + three blanks + the channel's 32-character sensor name.
QString Channel_Item_Text(qint32 channel_number);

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

// Fills the station window's slots of the two channel pages, with Fill_cbKanalSensor and
// Fill_cbWindKanal.
void Register_Channel_Pages();
