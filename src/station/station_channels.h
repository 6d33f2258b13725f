#pragma once

// The channel rows of both channel pages and what the station window does with them: the
// sensor lists, the show step, the sensor choice and the editors it opens. The editors live
// above this library; it reaches them through Install_Channel_Editors.

#include "records/sensor_record.h"
#include "records/station_record.h"
#include "station/channel_items.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QtGlobal>

#include <array>

class Control_Host;
class QAbstractButton;
class QComboBox;
class QLabel;
class QWidget;

// The 0-based channel the channel editors work on; set only by the rows' handlers.
extern qint32 Selected_Channel;

// One row of a channel page.
struct Channel_Row {
    QPointer<QLabel> kanal;
    QPointer<QComboBox> sensor;
    QPointer<QLabel> lcd;
    QPointer<QAbstractButton> details;
};

// The rows of both channel pages by channel (S01 = 0); a row is empty while its page does not
// exist. The two pages are the halves of one table of channels.
extern std::array<Channel_Row, Channel_Count> Channel_Rows;
// A channel page's rows, its row r being channel first + r, into Channel_Rows.
void Take_Channel_Rows(Control_Host& page, qint32 first, qint32 rows);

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

// The sensor chosen in channel ch's row into Channel_Tables and the row; true when a sensor
// was chosen, which then wants its editor. The caller holds the fill guard.
bool Take_Channel_Sensor(qint32 ch);
// The editor of channel ch: the virtual-sensor dialog for a virtual channel, else the details.
void Open_Channel_Editor(QWidget* page, qint32 ch);

// The row label of the channel's LCD name, or null while its page does not exist.
QLabel* Channel_LCD_Label(qint32 ch);

// The two channel editors, installed at start by the library that holds them.
using Channel_Editor = qint32 (*)(QWidget* parent, qint32 modal, qint32 user_value);
void Install_Channel_Editors(Channel_Editor details, Channel_Editor virtual_sensor);

// The sensor lists of every channel row, from the loaded sensor definitions; each row on item 0.
void Fill_cbKanalSensor();

// The station window's show step on the channel pages: the rows from the record's channels.
void Show_Channel_Rows(const StationRecord& record);
