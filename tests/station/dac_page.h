#pragma once

// The analog-outputs page of an open station window, driven through its controls.

#include "forms/control_text.h"
#include "forms/numeric_input/vevedarozoz.h"
#include "records/station_record.h"
#include "station/dxstation.h"
#include "station/pages/tmdac.h"
#include "user_choice.h"

#include <QAbstractButton>
#include <QLineEdit>

// Shown as a station is loaded: made Current_Station first.
inline StationRecord Show_Station(const StationRecord& station) {
    Current_Station = station;
    StationRecord shown = station;
    Show_Data_DXSTATION(shown);
    Current_Station = shown;
    return shown;
}

inline DAC_Settings Read_Page_Block() {
    DAC_Settings block{};
    Read_Temp_DAC(block);
    return block;
}

inline QString DAC_Text(const char* name, int r) {
    return Control_Text(DAC_Control(name, r));
}

inline void Set_Range(int r, const QString& start, const QString& end, const QString& out_start,
                      const QString& out_end) {
    const QString texts[] = {start, end, out_start, out_end};
    for (std::size_t i = 0; i < std::size(Range_Fields); ++i)
        Set_Control_Text(DAC_Control(Range_Fields[i], r), texts[i]);
}

// Typed over the whole text, as a user does after entering the field.
inline void Type_Range(const char* name, int r, const QString& text) {
    auto* edit = qobject_cast<QLineEdit*>(DAC_Control(name, r)->focusProxy());
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

inline void Click_DAC(const char* name) {
    auto* button = qobject_cast<QAbstractButton*>(DAC_Control(name));
    QVERIFY2(button->isEnabled(), name);
    button->click();
}
