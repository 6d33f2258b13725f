/*
 * Keeps the sensor rows of the channel pages in step with the station's channels.
 * Fill_cbKanalSensor loads the sensors and gives every row the list of its class,
 * Show_Channel_Rows then selects what a record holds, and Take_Channel_Sensor carries a user's
 * choice back into Channel_Tables. The index in a row's list is also the index in the sensor list
 * behind it, which all three steps rely on. The rows are guarded pointers collected from the
 * pages, so a row whose page is gone is passed over.
 */
#include "station/station_channels.h"

#include "forms/combo_items.h"
#include "forms/control_host.h"
#include "forms/field_binding.h"
#include "platform/blanks.h"
#include "platform/cp1252.h"
#include "platform/flag_guard.h"
#include "platform/program_state.h"
#include "records/channel_assignment.h"
#include "records/channel_tables.h"
#include "records/record_lists.h"
#include "tables/processing_vocabulary.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QStringListModel>

#include <cstring>

qint32 Selected_Channel = 0;
std::array<Channel_Row, Channel_Count> Channel_Rows;

namespace {

Channel_Editor Details_Editor = nullptr;
Channel_Editor Virtual_Editor = nullptr;

constexpr qint32 Kind_Virtual = 5;

// Channel ch's row while its page exists, else null.
const Channel_Row* Made_Row(qint32 ch) {
    // An index out of range gives null as well. The sensor, lcd and details controls must all
    // exist; kanal is not tested, so a caller may not count on it.
    if (ch < 0 || ch >= Channel_Count)
        return nullptr;
    const Channel_Row& row = Channel_Rows.at(std::size_t(ch));
    return row.sensor && row.lcd && row.details ? &row : nullptr;
}

QString Sensor_Name_Text(const SensorRecord& sensor) {
    return Get_Text(sensor.Sensorname);
}

// Item 0 "---", then the names of the list's entries 1..count.
QStringList Sensor_Items(const QList<SensorRecord>& list, qint32 count) {
    QStringList items;
    items.reserve(count + 1);
    items.append(QStringLiteral("---"));
    // Entry 0 of the list is left out and "---" takes its place, which keeps item k equal to entry
    // k. The second bound covers a count larger than the list: with count 3 and a list of 3
    // entries, only entries 1 and 2 are added.
    for (qint32 k = 1; k <= count && k < list.size(); ++k)
        items.append(Sensor_Name_Text(list.at(k)));
    return items;
}

constexpr int Class_Count = 4;

// The rows of a class show the same items: one list of them per class, shared by the rows, so
// that a fill builds four lists instead of sixty. Each row keeps its own choice.
QStringListModel* Class_Items(int channel_class) {
    // Made once and kept for the whole program run, since rows of different pages hold the same
    // model and none of them owns it.
    static const std::array<QStringListModel*, Class_Count> items = {
        new QStringListModel, new QStringListModel, new QStringListModel, new QStringListModel};
    return items.at(std::size_t(channel_class));
}

// A used channel selects its sensor's item, one that differs only in case when none has the name
// exactly.
void Show_Channel_Row(const StationRecord& record, qint32 ch) {
    const Channel_Row* row = Made_Row(ch);
    if (!row)
        return;
    // An unused channel shows "---", no LCD name and a locked details button, whatever name the
    // record still holds.
    if (record.Kanal_Aktiv[ch] == 0) {
        row->sensor->setCurrentIndex(0);
        row->lcd->clear();
        row->details->setEnabled(false);
        return;
    }
    const QString name = Get_Text(record.Kanal_Sensor[ch]);
    row->sensor->setCurrentIndex(Find_Combo_Name(row->sensor, name, Name_Match::Any_Case));
    row->lcd->setText(Trim_Blanks(Get_Text(record.Kanal_LCD_Name[ch])));
    row->details->setEnabled(true);
}

} // namespace

void Fill_cbKanalSensor() {
    Load_All_Sensors();
    const Fill_Guard filling;
    // One channel stands for each class: Channel_Class gives 0, 1, 2 and 3 for these four, in the
    // order of the models.
    constexpr qint32 First_Of_Class[Class_Count] = {0, 12, 15, First_Extension_Channel};
    for (int c = 0; c < Class_Count; ++c)
        Class_Items(c)->setStringList(Sensor_Items(Channel_Sensor_List(First_Of_Class[c]),
                                                   Channel_Sensor_List_Count(First_Of_Class[c])));
    for (qint32 ch = 0; ch < Channel_Count; ++ch) {
        const Channel_Row* row = Made_Row(ch);
        if (!row)
            continue;
        QStringListModel* items = Class_Items(Channel_Class(ch));
        // A row gets its model only once; later fills change the strings inside the shared model.
        if (row->sensor->model() != items)
            row->sensor->setModel(items);
        // New strings reset the model and with it the choice in every row that shares it, so each
        // row is put on a defined item. The record's sensors come back only with
        // Show_Channel_Rows, which has to follow.
        row->sensor->setCurrentIndex(0);
    }
}

void Show_Channel_Rows(const StationRecord& record) {
    for (qint32 ch = 0; ch < Channel_Count; ++ch)
        Show_Channel_Row(record, ch);
}

const QList<SensorRecord>& Channel_Sensor_List(qint32 ch) {
    const std::array<const QList<SensorRecord>*, Class_Count> lists = {
        &Sensors_Analog, &Sensors_Digital, &Sensors_Status, &Sensors_SerVirt};
    return *lists.at(std::size_t(Channel_Class(ch)));
}

qint32 Channel_Sensor_List_Count(qint32 ch) {
    const std::array<qint32, Class_Count> counts = {Sensors_Analog_Count, Sensors_Digital_Count,
                                                    Sensors_Status_Count, Sensors_SerVirt_Count};
    return counts.at(std::size_t(Channel_Class(ch)));
}

qint32 Get_Sensortyp(const QString& name) {
    // Brings the name to the key's exact length: a shorter one is filled with blanks and a longer
    // one is cut, so that it can match the stored key.
    const QByteArray key = To_Cp1252(name).leftJustified(Sensor_Key_Size, ' ', true);
    const SensorRecord* sensor = Find_Sensor(Sensor_Library(), key);
    return sensor ? sensor->Sensortyp : 0;
}

// Selected_Channel must already equal ch: the row and the comparison go by ch, while the
// assignment goes by Selected_Channel. With no selection, or an index beyond the list, nothing
// changes and the result is false.
bool Take_Channel_Sensor(qint32 ch) {
    const Channel_Row* row = Made_Row(ch);
    if (!row)
        return false;
    const int k = row->sensor->currentIndex();
    const QList<SensorRecord>& list = Channel_Sensor_List(ch);
    // Choosing "---" frees the channel: an empty sensor is assigned with the used flag 0, and no
    // editor is wanted.
    if (k == 0) {
        row->lcd->clear();
        row->details->setEnabled(false);
        Assign_Sensor_To_Kanal(Channel_Tables, Selected_Channel, SensorRecord{}, 0);
        return false;
    }
    if (k < 1 || k > Channel_Sensor_List_Count(ch) || k >= list.size())
        return false;
    const SensorRecord sensor = list.at(k);
    row->lcd->setText(Get_Text(sensor.Kurzbezeichnung));
    row->details->setEnabled(true);
    // The same sensor again keeps what was edited on the channel; a channel not in use (a station
    // rebuilt from a logger) gets it assigned.
    const bool same =
        std::memcmp(sensor.Sensorname, Channel_Tables.Channel_Sensor[ch], Sensor_Key_Size) == 0 &&
        Channel_Tables.Channel_Used[ch] != 0;
    if (same)
        row->lcd->setText(Get_Text(Channel_Tables.Channel_LCD[ch]));
    else
        Assign_Sensor_To_Kanal(Channel_Tables, Selected_Channel, sensor, 1);
    return true;
}

// S01 to S17 take only analog, digital and state sensors: always the details dialog.
void Open_Channel_Editor(QWidget* page, qint32 ch) {
    // The range test has to come first, because Channel_Kind begins at the first extension
    // channel: S18 has index 17 and is entry 0 there, and a lower channel would give a negative
    // index.
    const bool virtual_channel =
        ch >= First_Extension_Channel && ch < Channel_Count &&
        Channel_Tables.Channel_Kind[ch - First_Extension_Channel] == Kind_Virtual;
    const Channel_Editor editor = virtual_channel ? Virtual_Editor : Details_Editor;
    // Until Install_Channel_Editors has run the pointer is null and the call does nothing.
    if (editor)
        editor(page, 1, 0);
}

QLabel* Channel_LCD_Label(qint32 ch) {
    return ch >= 0 && ch < Channel_Count ? Channel_Rows.at(std::size_t(ch)).lcd : nullptr;
}

// The control names are the same on each page and r tells them apart, while first moves them into
// the common table. With first 30, row 2 would become channel 32, which is S33.
void Take_Channel_Rows(Control_Host& page, qint32 first, qint32 rows) {
    for (qint32 r = 0; r < rows; ++r) {
        Channel_Row& row = Channel_Rows.at(std::size_t(first + r));
        row.kanal = page.Control<QLabel>(QStringLiteral("lblKanal"), r);
        row.sensor = page.Control<QComboBox>(QStringLiteral("cbSensor"), r);
        row.lcd = page.Control<QLabel>(QStringLiteral("lblLCD"), r);
        row.details = page.Control<QAbstractButton>(QStringLiteral("cmdDetails"), r);
    }
}

void Install_Channel_Editors(Channel_Editor details, Channel_Editor virtual_sensor) {
    Details_Editor = details;
    Virtual_Editor = virtual_sensor;
}
