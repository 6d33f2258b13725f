#pragma once

// The consistency check a configuration passes before it leaves the PC, for the logger or for a
// stick: ten groups of rules over the record and the channel choices of the pages.

#include "records/station_record.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <array>
#include <optional>

class QWidget;

// A channel combo as the check sees it: its selected item and that item's text.
struct Channel_Choice {
    qint32 selected = -1; // -1 nothing selected, 0 "---", i channel i
    QString text;
};

// The page controls the check reads. A page not built names no channel and ticks nothing; its
// ports' protocols are then the record's.
struct Check_Pages {
    std::array<qint32, Logger_Port_Count> port_protocol{}; // cbProtokoll, COM1..COM6
    std::array<bool, 8> sentence{};                        // MWV .. CHM, then TXT
    std::array<bool, 35> sentence_port{};                  // 5 * sentence + port, COM1..COM5
    std::array<Channel_Choice, 14> nmea{};
    std::array<Channel_Choice, 5> nmea2{};
    std::array<Channel_Choice, 3> ship_channel{}; // heading, course, speed
    std::array<Channel_Choice, 8> ship_wind{};
    std::array<Channel_Choice, 8> dac{};
    std::array<bool, 2> oc_error{};
    std::array<Channel_Choice, 2> oc_error_channel{};
    std::array<bool, 2> oc_range{};
    std::array<Channel_Choice, 6> oc_range_channel{};
    Channel_Choice wind_speed1, wind_direction1, wind_speed2, wind_direction2;
};

// The pages of the open station window; record gives the protocols of a ports page not built.
Check_Pages Read_Check_Pages(const StationRecord& record);

// The first group that failed: its language key and its text in the chosen language.
struct Check_Failure {
    QString key;
    QString text;
};
struct Check_Outcome {
    std::optional<Check_Failure> failure;
    QStringList debug_lines;
};
// The rules alone, without a box: reads record and pages, changes nothing.
Check_Outcome Check_Station(const StationRecord& record, const Check_Pages& pages);

// 1 when a rule failed and its box (owned by owner) has been shown, else 0.
qint32 Check_Configuration(QWidget* owner, const StationRecord& record);

// Whether a combo's choice still stands for the channel it named when the list was filled.
bool Valid_Channel_Reference(const Channel_Choice& choice, const StationRecord& record);
