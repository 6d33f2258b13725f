/*
 * Brings the current station and modem in line with the names in ArbeitsplatzRecord. Both records
 * are reset first, then the station name decides the status line and the lookup, and the modem
 * follows only when a station is named.
 */
#include "shell/workplace_station.h"

#include "platform/blanks.h"
#include "platform/cp1252.h"
#include "platform/language_texts.h"
#include "platform/program_state.h"
#include "records/modem_record.h"
#include "records/station_record.h"
#include "records/tdf_access.h"
#include "records/tdf_files.h"
#include "shell/main_menu.h"
#include "shell/settings_files.h"
#include "shell/status_line.h"

#include <QByteArray>

namespace {

constexpr Colour No_Station_Text = RGB(255, 255, 0);
constexpr Colour No_Station_Background = RGB(128, 0, 0);
constexpr Colour Station_Text = RGB(0, 0, 0);
constexpr Colour Station_Background = RGB(212, 208, 200);

// Rows of the main window's message table that the status line shows.
constexpr Message_Def Workplace_Station_Messages[] = {
    {1, "Keine Station angewählt!"},
    {2, "Station:    "},
};

template <std::size_t N> QString Trimmed_Field(const char (&field)[N]) {
    return Trim_Blanks(Get_Text(field));
}

} // namespace

void Load_Workplace_Station() {
    // Resetting before any return keeps the values of an earlier station or modem from surviving
    // when a name is empty.
    Init_Modem(Current_Modem);
    Init_Station(Current_Station);

    const QString station = Trimmed_Field(ArbeitsplatzRecord.Station_Name);
    if (station.isEmpty()) {
        Show_Status_Line(Message_Text(Main_Section, Message(Workplace_Station_Messages, 1)),
                         No_Station_Text, No_Station_Background);
        return;
    }
    Show_Status_Line(Message_Text(Main_Section, Message(Workplace_Station_Messages, 2)) + station,
                     Station_Text, Station_Background);

    // Starts as a failure, so the ship picture needs a lookup that reports 0.
    qint32 status = -1;
    // The key is taken from the raw field at its fixed length; the trimmed name serves only the
    // display and the test for empty.
    TDF_Station(TDF_GetEqual, Current_Station,
                QByteArray(ArbeitsplatzRecord.Station_Name, Station_Key_Size), status);
    // Modes 2 and 3 are the ship modes.
    Show_Ship_Picture(status == 0 && Current_Station.Betriebsart > 1);

    if (Trimmed_Field(ArbeitsplatzRecord.Modem_Name).isEmpty())
        return;
    TDF_Modem(TDF_GetEqual, Current_Modem,
              QByteArray(ArbeitsplatzRecord.Modem_Name, sizeof ArbeitsplatzRecord.Modem_Name),
              status);
}
