#pragma once

// The instant-values page: 60 channel rows (label, name, value, unit) in three columns, their
// headers and the legend of the channel classes. It only builds them; the hosts' loops write the
// names, values, units and colours through the four handle arrays.

#include "forms/page.h"
#include "records/station_record.h"

#include <QPointer>
#include <array>

using Momentan_Handles = std::array<QPointer<QWidget>, Channel_Count>;

// Indexed by the 0-based channel; each creation of the page overwrites them.
extern Momentan_Handles Momentan_Label_Handles;
extern Momentan_Handles Momentan_Name_Handles;
extern Momentan_Handles Momentan_Reading_Handles;
extern Momentan_Handles Momentan_Unit_Handles;

class TMMOMENTAN : public Page {
    Q_OBJECT

public:
    explicit TMMOMENTAN(QWidget* host);
};

// The page as a hidden child of host; the host places and shows it.
TMMOMENTAN* TMMOMENTAN_Show(QWidget* host, qint32 modal, qint32 user_value);
