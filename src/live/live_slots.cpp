/*
 * Turns a station record into a table of its used channels and writes polled values through that
 * table to the instant-values page. Build_Live_Slots comes first, then Prepare_Page, then
 * Show_Record for each answer. Two indexes run side by side: the slot's position finds the value
 * in the record and its last status, while the slot's channel finds the field on the page.
 */
#include "live/live_slots.h"

#include "forms/control_text.h"
#include "live/pages/tmmomentan.h"
#include "platform/blanks.h"
#include "platform/cp1252.h"
#include "platform/dates.h"
#include "platform/value_format.h"
#include "records/sensor_record.h"
#include "records/tdf_access.h"
#include "records/tdf_files.h"

#include <QByteArray>
#include <algorithm>
#include <cstring>

namespace {

constexpr int Sensor_Channels = First_Extension_Channel; // S01..S17 read their sensor

// A failed read leaves the buffer as it was, so the defaults go in afresh for each channel.
SensorRecord Channel_Sensor(const StationRecord& station, int channel) {
    SensorRecord sensor{};
    qint32 status = -1;
    // The key is the whole fixed-size field, with whatever fills it up, not just its text.
    const QByteArray key(station.Kanal_Sensor[channel], sizeof station.Kanal_Sensor[channel]);
    TDF_Sensor(TDF_GetEqual, sensor, key, status);
    if (status != 0)
        Init_Sensor(sensor);
    return sensor;
}

} // namespace

Live_Slots Build_Live_Slots(const StationRecord& station, bool with_sensors) {
    Live_Slots slot_table;
    for (int channel = 0; channel < Channel_Count; ++channel) {
        if (station.Kanal_Aktiv[channel] == 0)
            continue;
        Live_Slot slot;
        slot.channel = channel;
        slot.name = Trim_Blanks(Get_Text(station.Kanal_LCD_Name[channel]));
        if (with_sensors && channel < Sensor_Channels) {
            const SensorRecord sensor = Channel_Sensor(station, channel);
            slot.decimals = sensor.Dezimalstellen;
            slot.unit = Trim_Blanks(Get_Text(sensor.Einheit));
        } else if (with_sensors) {
            // The station's tables start at the first extension channel: channel 17 reads entry 0,
            // channel 59 entry 42.
            const int entry = channel - First_Extension_Channel;
            slot.decimals = station.Ser_Dezimalstellen[entry];
            slot.unit = Trim_Blanks(Get_Text(station.Ser_Einheit[entry]));
        }
        // Only used channels are added, without gaps: with channels 0, 3 and 7 in use, value 1 of
        // a record belongs to channel 3.
        slot_table.push_back(slot);
    }
    return slot_table;
}

void Prepare_Page(const Live_Slots& slot_table, bool write_units) {
    for (const Live_Slot& slot : slot_table) {
        QWidget* name = Momentan_Name_Handles[slot.channel];
        QWidget* unit = Momentan_Unit_Handles[slot.channel];
        Set_Control_Colours(name, Black, Pale_Yellow);
        Set_Control_Colours(unit, Black, Pale_Yellow);
        // The same colours that Show_Value gives status 0; a run's zeroed Status_Flags rely on
        // that.
        Set_Control_Colours(Momentan_Reading_Handles[slot.channel], Black, Light_Green);
        if (name)
            Set_Control_Text(name, slot.name);
        if (write_units && unit)
            Set_Control_Text(unit, slot.unit);
    }
}

void Show_Value(QWidget* field, const QString& text, qint32 flag, qint32& last) {
    // Colours are set only on a change, so a value that stays flagged gets new text at each poll
    // but no new colours.
    if (flag != last) {
        last = flag;
        if (flag != 0)
            Set_Control_Colours(field, Flagged_Value_Text, Flagged_Value_Back);
        else
            Set_Control_Colours(field, Black, Light_Green);
    }
    if (field)
        Set_Control_Text(field, text);
}

void Show_Record(const Live_Slots& slot_table, const MomentanwertRecord& record, Status_Flags& last,
                 qint32 fixed_decimals, QStringList* texts) {
    // Keeps i within last, which has Channel_Count entries.
    const std::size_t count = std::min<std::size_t>(slot_table.size(), Channel_Count);
    for (std::size_t i = 0; i < count; ++i) {
        const Live_Slot& slot = slot_table[i];
        qint32 flag = 0;
        double value = 0;
        std::memcpy(&value, reinterpret_cast<const char*>(&record.Wert) + i * sizeof value,
                    sizeof value);
        // Messwert_Format also sets flag, so the text has to be made before the field is coloured.
        const QString text =
            Messwert_Format(value, fixed_decimals >= 0 ? fixed_decimals : slot.decimals, flag);
        if (texts)
            texts->append(text);
        Show_Value(Momentan_Reading_Handles[slot.channel], text, flag, last[i]);
    }
}

void Show_Record_Time(QWidget* field, quint32 time) {
    if (field)
        Set_Control_Text(field,
                         Format_Date(Unix_To_Date(time), QString::fromLatin1(Live_Date_Mask)));
}

void Toggle_Lamp(QWidget* lamp, qint32& phase) {
    Set_Control_Colours(lamp, Black, phase == 1 ? Light_Green : Dark_Green);
    phase = phase == 1 ? 0 : 1;
}
