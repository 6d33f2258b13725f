/*
 * Turns the station chosen in the window into a checked record, or tells the user why that failed.
 * The send and stick roads both go through Read_Road_Record and hand in their own message texts;
 * Incomplete_Box serves them later, when building the blocks reports an error. with_key is false
 * on the send road and true on the stick road.
 */
#include "station/station_road_messages.h"

#include "platform/cp1252.h"
#include "platform/language_texts.h"
#include "platform/program_state.h"
#include "platform/services.h"
#include "records/station_record.h"
#include "station/check_configuration.h"
#include "station/dxstation.h"
#include "station/station_messages.h"
#include "station/station_transfer.h"

namespace {} // namespace

// Without a key the German text shows in every language.
void Invalid_Name_Box(QWidget* owner, bool with_key) {
    Msg_Box_Request request;
    request.text = with_key && !Is_German()
                       ? Get_Lng_Text(Station_Section, QStringLiteral("msgText_33"))
                       : QStringLiteral("Kein gültiger Stationsname!");
    request.caption = QString();
    request.owner = owner;
    request.kind = Msg_Kind::Failure;
    Msg_Box(request);
}

void Incomplete_Box(QWidget* owner, bool with_key) {
    const QString text =
        with_key && !Is_German()
            ? Get_Lng_Text(Station_Section, QStringLiteral("msgText_35"))
            : QStringLiteral("Die Konfiguration ist unvollständig.\r\nBitte überprüfen Sie die "
                             "Vollständigkeit und Korrektheit Ihrer Konfiguration!");
    Msg_Box(text + Crlf, Msg_Caption, Msg_Buttons::Ok, Msg_Icon::Error, owner, Msg_Kind::Failure);
}

bool Read_Road_Record(DXSTATION& window, StationRecord& record, bool with_key,
                      const Message_Def& unread, const Message_Def& number_zero) {
    const QString name = Chosen_Station_Name(window);
    if (name.isEmpty()) {
        Invalid_Name_Box(&window, with_key);
        return false;
    }
    Put_Text(record.Stationsname, name);
    if (!Read_Data_DXSTATION(record)) {
        Show_Message(Station_Section, unread, &window);
        return false;
    }
    // Tested only after a successful read; 0 brings up message 12 of the caller's table.
    if (record.Stationsnummer == 0) {
        Show_Message(Station_Section, number_zero, &window);
        return false;
    }
    // Only a result of 1 stops the road; any other value lets it go on.
    return Check_Configuration(&window, record) != 1;
}
