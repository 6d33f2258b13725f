#pragma once

// The wind-data page: for each wind slot (0, 1: direction and speed of pair 1; 2, 3: those of
// pair 2) a header with the channel's name and the 2- and 10-minute means, minima and maxima.
// The instant-value job writes them through the handle arrays.

#include "forms/page.h"

#include <QPointer>
#include <array>

inline constexpr int Wind_Slot_Count = 4;

using Wind_Handles = std::array<QPointer<QWidget>, Wind_Slot_Count>;

extern std::array<QPointer<QWidget>, 2> Wind_Frame_Handles; // by pair
extern Wind_Handles Wind_Header_Handles;
extern Wind_Handles Wind_Avr2_Handles;
extern Wind_Handles Wind_Min2_Handles;
extern Wind_Handles Wind_Max2_Handles;
extern Wind_Handles Wind_Avr10_Handles;
extern Wind_Handles Wind_Min10_Handles;
extern Wind_Handles Wind_Max10_Handles;

// The six value fields of a slot in the record's order: 2-minute mean, minimum, maximum, then
// the 10-minute ones.
std::array<QPointer<QWidget>, 6> Wind_Value_Fields(int slot);

class TMWINDDATEN : public Page {
    Q_OBJECT

public:
    explicit TMWINDDATEN(QWidget* host);
};

TMWINDDATEN* TMWINDDATEN_Show(QWidget* host, qint32 modal, qint32 user_value);
