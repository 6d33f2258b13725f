#pragma once

// What every live loop shares: the slot table of the station's used channels, the page's start
// colours and texts, and the value write that recolours a field only when its status changes.

#include "forms/form_def.h"
#include "link/value_records.h"
#include "records/station_record.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

class QWidget;

inline constexpr Control_Look Black_On_Pale_Yellow{.text_colour = Black,
                                                   .back_colour = Pale_Yellow};

inline constexpr char Live_Date_Mask[] = "DD.MM.YYYY    HH.NN.SS";

// A used channel: value i of a record belongs to slot i.
struct Live_Slot {
    qint32 channel = 0; // 0..59
    qint32 decimals = 0;
    QString unit; // trimmed
    QString name; // LCD name, trimmed
};

using Live_Slots = std::vector<Live_Slot>;

// The used channels of station in ascending order. With sensors, channels 0..16 take decimals
// and unit from their sensor record (the defaults of a new sensor when it cannot be read),
// 17..59 from the station's tables; without, both stay 0 and empty.
Live_Slots Build_Live_Slots(const StationRecord& station, bool with_sensors);

// The page's start state of every slot: name and unit black on pale yellow, value black on light
// green, the name written, the unit too when asked.
void Prepare_Page(const Live_Slots& slot_table, bool write_units);

// The status each value field was last coloured for, by slot; 0 at the start of a run.
using Status_Flags = std::array<qint32, Channel_Count>;

// Writes text into field, recolouring it first when flag differs from last.
void Show_Value(QWidget* field, const QString& text, qint32 flag, qint32& last);

// Every slot's value of record into the page: decimals of the slot, or fixed_decimals when it is
// 0 or more. texts, when given, receives each slot's text in order.
void Show_Record(const Live_Slots& slot_table, const MomentanwertRecord& record, Status_Flags& last,
                 qint32 fixed_decimals = -1, QStringList* texts = nullptr);

// The record's time into the date field.
void Show_Record_Time(QWidget* field, quint32 time);

// Light green when phase is 1 (phase becomes 0), dark green when 0 (becomes 1).
void Toggle_Lamp(QWidget* lamp, qint32& phase);
