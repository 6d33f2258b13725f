// Do_MomentanWert: the polling job of the instant-values window.
#include "forms/control_text.h"
#include "link/value_requests.h"
#include "live/dxmomentan.h"
#include "live/live_pacing.h"
#include "live/live_slots.h"
#include "live/pages/tmwinddaten.h"
#include "platform/blanks.h"
#include "platform/cp1252.h"
#include "platform/debug_output.h"
#include "platform/program_state.h"
#include "platform/services.h"
#include "platform/value_format.h"

#include <array>

namespace {

constexpr int Wind_Rows = 6;
constexpr int Wind_Values = Wind_Slot_Count * Wind_Rows;

struct Wind_State {
    std::array<bool, Wind_Slot_Count> on{};
    std::array<qint32, Wind_Values> current{};
    std::array<qint32, Wind_Values> last{};
};

// Slots in use by the pairs' settings; their headers get the channel's name. A stored channel
// number above 60 names no channel: the slot is in use, its header stays empty.
Wind_State Prepare_Wind(const StationRecord& station) {
    Wind_State wind;
    // The flags in current start at 0 and those in last at -99, so the first wind record sets the
    // colours of each field in use, even where its flag is 0.
    wind.last.fill(-99);
    const std::array<std::array<qint32, 3>, 2> pairs = {{
        {station.Wind1_Aktiv, station.Wind1_WR_Kanal, station.Wind1_WG_Kanal},
        {station.Wind2_Aktiv, station.Wind2_WR_Kanal, station.Wind2_WG_Kanal},
    }};
    for (int pair = 0; pair < 2; ++pair) {
        if (pairs[pair][0] == 0)
            continue;
        for (int half = 0; half < 2; ++half) {
            const qint32 number = pairs[pair][1 + half];
            // The WR channel of a pair takes the even slot and the WG channel the odd one: pair 1,
            // half 1 gives slot 3. Show_Wind undoes this with slot / 2 and slot % 2, so the two
            // must change together.
            const int slot = pair * 2 + half;
            if (number < 1)
                continue;
            wind.on[slot] = true;
            // Stored channel numbers count from 1 and the name array from 0: number 60 reads entry
            // 59.
            const QString name = number <= Channel_Count
                                     ? Trim_Blanks(Get_Text(station.Kanal_LCD_Name[number - 1]))
                                     : QString();
            if (QWidget* header = Wind_Header_Handles[slot])
                Set_Control_Text(header, name);
        }
    }
    return wind;
}

void Show_Wind(const WindDatenRecord& record, const std::array<qint32, Channel_Count>& decimals,
               Wind_State& wind) {
    for (int slot = 0; slot < Wind_Slot_Count; ++slot) {
        if (!wind.on[slot])
            continue;
        const Wind_Gruppe group = record.Paar[slot / 2].Gruppe[slot % 2];
        const qint32 channel = Wind_Kanal(group);
        // A negative channel has no entry in decimals, so its values are formatted with no decimal
        // places.
        const qint32 places = channel >= 0 ? decimals[channel] : 0;
        const std::array<double, Wind_Rows> values = {group.Mittel_2min, group.Min_2min,
                                                      group.Max_2min,    group.Mittel_10min,
                                                      group.Min_10min,   group.Max_10min};
        const auto fields = Wind_Value_Fields(slot);
        for (int row = 0; row < Wind_Rows; ++row) {
            // Messwert_Format gets the flag by reference and the loop below reads it, so a slot's
            // texts must be formatted before its colours are chosen. Slot 2, row 4 is entry 2 * 6
            // + 4 = 16.
            qint32& flag = wind.current[slot * Wind_Rows + row];
            const QString text = Messwert_Format(values[row], places, flag);
            if (fields[row])
                Set_Control_Text(fields[row], text);
        }
        for (int row = 0; row < Wind_Rows; ++row) {
            const int value = slot * Wind_Rows + row;
            // The text is set with each record, the colours only when the flag has changed since
            // the last one.
            if (wind.current[value] == wind.last[value])
                continue;
            wind.last[value] = wind.current[value];
            if (wind.current[value] != 0)
                Set_Control_Colours(fields[row], Flagged_Value_Text, Flagged_Value_Back);
            else
                Set_Control_Colours(fields[row], Black, Light_Green);
        }
    }
}

void Poll_Loop(KVKommunikationsStruktur& link, const QPointer<DXMOMENTAN>& window) {
    // A copy taken once: slots, decimals and wind headers stay on the settings with which the job
    // began.
    const StationRecord station = Current_Station;
    const Live_Slots slot_table = Build_Live_Slots(station, true);
    // Channels outside the slot table keep 0 decimals; the wind page looks its channels up here
    // too.
    std::array<qint32, Channel_Count> decimals{};
    for (const Live_Slot& slot : slot_table)
        decimals[slot.channel] = slot.decimals;
    Prepare_Page(slot_table, true);
    Wind_State wind = Prepare_Wind(station);

    const QPointer<QWidget> date = window ? window->Control("lblDateTime") : nullptr;
    const QPointer<QWidget> lamp = window ? window->Control("lblLED") : nullptr;
    Status_Flags last{};
    Poll_Pace pace(Poll_Interval);
    qint32 phase = 1;
    MomentanwertRecord values{};
    WindDatenRecord wind_record{};
    while (Form_Exists(window)) {
        if (!pace.Due()) {
            Poll_Wait_Step();
            continue;
        }
        pace.Start();
        Toggle_Lamp(lamp, phase);
        Pump_Messages();
        // Handling messages can close the window, so it is checked again before the station is
        // asked.
        if (!Form_Exists(window))
            break;
        // The tab is read anew on each pass, so a change of tab decides the next request. On a
        // result other than 1 the page keeps its old values and time.
        if (Momentan_Tab == 0) {
            if (DX_Get_Momentanwert(link, values) == 1) {
                Show_Record(slot_table, values, last);
                Show_Record_Time(date, values.Zeit);
            }
        } else if (DX_Get_WindDaten(link, wind_record) == 1) {
            Show_Wind(wind_record, decimals, wind);
            Show_Record_Time(date, wind_record.Zeit);
        }
        if (Stop_Requested())
            break;
    }
}

} // namespace

void Do_MomentanWert(KVKommunikationsStruktur& link) {
    const QPointer<DXMOMENTAN> window = DXMOMENTAN_Window;
    Run_With_Fault_Line(QStringLiteral("Do_MomentanWert"), [&] { Poll_Loop(link, window); });
    // The QPointer is null if the window was destroyed during the loop; after a stop request it
    // can still be there.
    if (SuperUser_Mode == 0 && window)
        Close_Form(window, 0);
}
