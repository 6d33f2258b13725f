#include "station/station_road_messages.h"

#include "platform/program_state.h"
#include "platform/services.h"

namespace {

const QString Section = QStringLiteral("DXSTATION");

} // namespace

void Invalid_Name_Box(QWidget* owner, bool with_key) {
    Msg_Box_Request request;
    request.text = with_key && !Is_German() ? Get_Lng_Text(Section, QStringLiteral("msgText_33"))
                                            : QStringLiteral("Kein gültiger Stationsname!");
    request.caption = QString();
    request.owner = owner;
    Msg_Box(request);
}

void Incomplete_Box(QWidget* owner, bool with_key) {
    const QString text =
        with_key && !Is_German()
            ? Get_Lng_Text(Section, QStringLiteral("msgText_35"))
            : QStringLiteral("Die Konfiguration ist unvollständig.\r\nBitte überprüfen Sie die "
                             "Vollständigkeit und Korrektheit Ihrer Konfiguration!");
    Msg_Box(text + QStringLiteral("\r\n"), Msg_Caption, Msg_Buttons::Ok, Msg_Icon::Error, owner);
}
