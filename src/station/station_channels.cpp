#include "station/station_channels.h"

#include "forms/combo_items.h"
#include "forms/field_binding.h"
#include "platform/blanks.h"
#include "platform/cp1252.h"
#include "platform/program_state.h"
#include "records/channel_assignment.h"
#include "records/channel_tables.h"
#include "records/record_lists.h"
#include "station/pages/tmmessen0140.h"
#include "station/pages/tmmessen4160.h"
#include "station/station_pages.h"
#include "tables/processing_vocabulary.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QStringListModel>

#include <cstring>

qint32 Selected_Channel = 0;

namespace {

Channel_Editor Details_Editor = nullptr;
Channel_Editor Virtual_Editor = nullptr;

constexpr qint32 Kind_Serial = 3;
constexpr qint32 Kind_Virtual = 5;

struct Row {
    QComboBox* sensor = nullptr;
    QLabel* lcd = nullptr;
    QAbstractButton* details = nullptr;
    explicit operator bool() const { return sensor && lcd && details; }
};

Row Channel_Row(qint32 ch) {
    if (ch >= 0 && ch < TMMESSEN0140::Rows)
        return {TMMESSEN0140_Rows.cbSensor.at(ch), TMMESSEN0140_Rows.lblLCD.at(ch),
                TMMESSEN0140_Rows.cmdDetails.at(ch)};
    const qint32 row = ch - TMMESSEN4160::First_Channel;
    if (row >= 0 && row < TMMESSEN4160::Rows)
        return {TMMESSEN4160_Rows.cbSensor.at(row), TMMESSEN4160_Rows.lblLCD.at(row),
                TMMESSEN4160_Rows.cmdDetails.at(row)};
    return {};
}

// The lists a wind-pair channel field names, in the order the fields are kept.
std::array<QComboBox*, 4> Wind_Channel_Lists() {
    return {cbWindKanalWG1, cbWindKanalWR1, cbWindKanalWG2, cbWindKanalWR2};
}

constexpr Field_Binding Wind_Pair_Fields[] = {
    {.control = "cbWindKanalWG1",
     .kind = Binding_Kind::Combo_Index,
     .field = RECORD_FIELD(StationRecord, Wind1_WG_Kanal)},
    {.control = "cbWindKanalWR1",
     .kind = Binding_Kind::Combo_Index,
     .field = RECORD_FIELD(StationRecord, Wind1_WR_Kanal)},
    {.control = "cbWindKanalWG2",
     .kind = Binding_Kind::Combo_Index,
     .field = RECORD_FIELD(StationRecord, Wind2_WG_Kanal)},
    {.control = "cbWindKanalWR2",
     .kind = Binding_Kind::Combo_Index,
     .field = RECORD_FIELD(StationRecord, Wind2_WR_Kanal)},
    {.control = "chkWGleiDu1",
     .kind = Binding_Kind::Check,
     .field = RECORD_FIELD(StationRecord, Wind1_Aktiv)},
    {.control = "chkWGleiDu2",
     .kind = Binding_Kind::Check,
     .field = RECORD_FIELD(StationRecord, Wind2_Aktiv)},
    {.control = "cbBerechnungsartWG1",
     .kind = Binding_Kind::Combo_Index,
     .field = RECORD_FIELD(StationRecord, Wind1_WG_Berechnung)},
    {.control = "cbBerechnungsartWR1",
     .kind = Binding_Kind::Combo_Index,
     .field = RECORD_FIELD(StationRecord, Wind1_WR_Berechnung)},
    {.control = "cbBerechnungsartWG2",
     .kind = Binding_Kind::Combo_Index,
     .field = RECORD_FIELD(StationRecord, Wind2_WG_Berechnung)},
    {.control = "cbBerechnungsartWR2",
     .kind = Binding_Kind::Combo_Index,
     .field = RECORD_FIELD(StationRecord, Wind2_WR_Berechnung)},
};

QString Sensor_Name_Text(const SensorRecord& sensor) {
    return Get_Text(sensor.Sensorname);
}

// Item 0 "---", then the names of the list's entries 1..count.
QStringList Sensor_Items(const QList<SensorRecord>& list, qint32 count) {
    QStringList items;
    items.reserve(count + 1);
    items.append(QStringLiteral("---"));
    for (qint32 k = 1; k <= count && k < list.size(); ++k)
        items.append(Sensor_Name_Text(list.at(k)));
    return items;
}

constexpr int Class_Count = 4;

// The rows of a class show the same items: one list of them per class, shared by the rows, so
// that a fill builds four lists instead of sixty. Each row keeps its own choice.
QStringListModel* Class_Items(int channel_class) {
    static const std::array<QStringListModel*, Class_Count> items = {
        new QStringListModel, new QStringListModel, new QStringListModel, new QStringListModel};
    return items.at(std::size_t(channel_class));
}

void Fill_Sensor_Lists() {
    Load_All_Sensors();
    Filling_Controls = 1;
    constexpr qint32 First_Of_Class[Class_Count] = {0, 12, 15, First_Extension_Channel};
    for (int c = 0; c < Class_Count; ++c)
        Class_Items(c)->setStringList(Sensor_Items(Channel_Sensor_List(First_Of_Class[c]),
                                                   Channel_Sensor_List_Count(First_Of_Class[c])));
    for (qint32 ch = 0; ch < Channel_Count; ++ch) {
        const Row row = Channel_Row(ch);
        if (!row)
            continue;
        QStringListModel* items = Class_Items(Channel_Class(ch));
        if (row.sensor->model() != items)
            row.sensor->setModel(items);
        row.sensor->setCurrentIndex(0);
    }
    Filling_Controls = 0;
}

void Fill_Wind_Channel_Lists() {
    QStringList items;
    items.reserve(Channel_Count + 1);
    items.append(QStringLiteral("---"));
    for (qint32 n = 1; n <= Channel_Count; ++n)
        items.append(Channel_Item_Text(n));
    for (QComboBox* list : Wind_Channel_Lists()) {
        if (!list)
            continue;
        const int kept = list->currentIndex();
        list->clear();
        list->addItems(items);
        list->setCurrentIndex(kept < list->count() ? kept : -1);
    }
}

void Fill_Method_List(QComboBox* list, const Text_Table<1>& rows) {
    if (!list)
        return;
    list->clear();
    Add_Combo_Items(list, QStringList(rows.rows().begin(), rows.rows().end()));
}

// The wind-pair frame's part of the window's creation; the sensor lists follow on their own.
void Fill_Method_Lists() {
    Fill_Method_List(cbBerechnungsartWR1, BerechnungsArt_WR);
    Fill_Method_List(cbBerechnungsartWR2, BerechnungsArt_WR);
    Fill_Method_List(cbBerechnungsartWG1, BerechnungsArt_WG);
    Fill_Method_List(cbBerechnungsartWG2, BerechnungsArt_WG);
}

// A used channel selects its sensor's item, one that differs only in case when none has the name
// exactly.
void Show_Channel_Row(const StationRecord& record, qint32 ch) {
    const Row row = Channel_Row(ch);
    if (!row)
        return;
    if (record.Kanal_Aktiv[ch] == 0) {
        row.sensor->setCurrentIndex(0);
        row.lcd->clear();
        row.details->setEnabled(false);
        return;
    }
    const QString name = Get_Text(record.Kanal_Sensor[ch]);
    row.sensor->setCurrentIndex(Find_Combo_Name(row.sensor, name, Name_Match::Any_Case));
    row.lcd->setText(Trim_Blanks(Get_Text(record.Kanal_LCD_Name[ch])));
    row.details->setEnabled(true);
}

void Show_Rows_0140(const StationRecord& record) {
    for (qint32 ch = 0; ch < TMMESSEN0140::Rows; ++ch)
        Show_Channel_Row(record, ch);
}

void Show_Rows_4160(const StationRecord& record) {
    for (qint32 r = 0; r < TMMESSEN4160::Rows; ++r)
        Show_Channel_Row(record, TMMESSEN4160::First_Channel + r);
}

void Show_Wind_Pairs(const StationRecord& record) {
    if (TMMESSEN4160_Handle)
        Show_Fields(*TMMESSEN4160_Handle, Wind_Pair_Fields, record);
}

void Read_Wind_Pairs(StationRecord& record) {
    if (TMMESSEN4160_Handle) {
        Read_Fields(*TMMESSEN4160_Handle, Wind_Pair_Fields, record);
        return;
    }
    const auto first = offsetof(StationRecord, Wind1_Aktiv);
    const auto end = offsetof(StationRecord, Wind2_WG_Berechnung) + sizeof(qint32);
    std::memcpy(reinterpret_cast<char*>(&record) + first,
                reinterpret_cast<const char*>(&Current_Station) + first, end - first);
}

// S01 to S17 take only analog, digital and state sensors: always the details dialog.
void Open_Channel_Editor(QWidget* page, qint32 ch) {
    const bool virtual_channel =
        ch >= First_Extension_Channel && ch < Channel_Count &&
        Channel_Tables.Channel_Kind[ch - First_Extension_Channel] == Kind_Virtual;
    const Channel_Editor editor = virtual_channel ? Virtual_Editor : Details_Editor;
    if (editor)
        editor(page, 1, 0);
}

} // namespace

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

QString Channel_Item_Text(qint32 channel_number) {
    QString text = QStringLiteral("S%1   ").arg(channel_number, 2, 10, QLatin1Char('0'));
    if (channel_number >= 1 && channel_number <= Channel_Count)
        text += Get_Text(Channel_Tables.Channel_Sensor[channel_number - 1]);
    return text;
}

qint32 Get_Sensortyp(const QString& name) {
    const QByteArray key = To_Cp1252(name).leftJustified(Sensor_Key_Size, ' ', true);
    const SensorRecord* sensor = Find_Sensor(Sensor_Library(), key);
    return sensor ? sensor->Sensortyp : 0;
}

void Channel_Sensor_Chosen(QWidget* page, qint32 ch) {
    Selected_Channel = ch;
    if (Filling_Controls != 0)
        return;
    const Row row = Channel_Row(ch);
    if (!row)
        return;
    Filling_Controls = 1;
    const int k = row.sensor->currentIndex();
    const QList<SensorRecord>& list = Channel_Sensor_List(ch);
    const bool chosen = k >= 1 && k <= Channel_Sensor_List_Count(ch) && k < list.size();
    if (k == 0) {
        row.lcd->clear();
        row.details->setEnabled(false);
        Assign_Sensor_To_Kanal(Channel_Tables, Selected_Channel, SensorRecord{}, 0);
    } else if (chosen) {
        const SensorRecord sensor = list.at(k);
        row.lcd->setText(Get_Text(sensor.Kurzbezeichnung));
        row.details->setEnabled(true);
        // The same sensor again keeps what was edited on the channel; a channel not in use (a
        // station rebuilt from a logger) gets it assigned.
        const bool same = std::memcmp(sensor.Sensorname, Channel_Tables.Channel_Sensor[ch],
                                      Sensor_Key_Size) == 0 &&
                          Channel_Tables.Channel_Used[ch] != 0;
        if (same)
            row.lcd->setText(Get_Text(Channel_Tables.Channel_LCD[ch]));
        else
            Assign_Sensor_To_Kanal(Channel_Tables, Selected_Channel, sensor, 1);
    }
    Fill_cbWindKanal();
    Filling_Controls = 0;
    if (chosen)
        Open_Channel_Editor(page, ch);
}

void Channel_Details_Clicked(QWidget* page, qint32 ch) {
    Selected_Channel = ch;
    Open_Channel_Editor(page, ch);
}

QLabel* Channel_LCD_Label(qint32 ch) {
    return Channel_Row(ch).lcd;
}

void Install_Channel_Editors(Channel_Editor details, Channel_Editor virtual_sensor) {
    Details_Editor = details;
    Virtual_Editor = virtual_sensor;
}

void Register_Channel_Pages() {
    static constexpr Station_Page_Fill Pages[] = {
        {Page_Messen0140, {.show = &TMMESSEN0140_Show, .show_slice = &Show_Rows_0140}},
        {Page_Messen4160,
         {.show = &TMMESSEN4160_Show,
          .fill_lists = &Fill_Method_Lists,
          .show_slice = &Show_Rows_4160,
          .show_after_tables = &Show_Wind_Pairs,
          .read_slice = &Read_Wind_Pairs}},
    };
    Register_Station_Pages(Pages, {.Fill_cbKanalSensor = &Fill_Sensor_Lists,
                                   .Fill_cbWindKanal = &Fill_Wind_Channel_Lists});
}
