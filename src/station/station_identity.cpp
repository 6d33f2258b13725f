/*
 * Asks the logger on the selected port who it is and shows its station number and name. The click
 * runs Identify_Logger through Run_Alone; Query_Station builds a link from the settings on the
 * pages, and Ask_Logger fills the caller's station block over it. The box comes last, chosen from
 * the returned outcome, when the link guard and the transfer scope are already gone.
 */
#include "link/block_commands.h"
#include "link/link_record.h"
#include "link/station_checks.h"
#include "link/stop_request.h"
#include "platform/cp1252.h"
#include "platform/debug_output.h"
#include "platform/language_texts.h"
#include "platform/program_state.h"
#include "platform/timeouts.h"
#include "records/identity_block.h"
#include "records/modem_record.h"
#include "records/station_block.h"
#include "station/dxstation.h"
#include "station/station_messages.h"
#include "station/station_transfer.h"

namespace {

QString Found_Text(const Station_Block& block) {
    // Padded to four digits with zeros: station 7 reads 0007.
    const QString number = QStringLiteral("%1").arg(block.Stationsnummer, 4, 10, QLatin1Char('0'));
    const QString name = Get_Text(block.Stationsname);
    if (Is_German())
        return QStringLiteral("Es wurde folgende KORVEL Station gefunden:\r\nStationsnummer: ") +
               number + Crlf + QStringLiteral("Stationsname:") + name + Crlf;
    return Get_Lng_Text(Station_Section, QStringLiteral("msgText_20")) +
           Get_Lng_Text(Station_Section, QStringLiteral("msgText_21")) + number + Crlf +
           Get_Lng_Text(Station_Section, QStringLiteral("msgText_22")) + name + Crlf;
}

// The logger's answer: 1 when it gave its station block.
bool Ask_Logger(DXSTATION& window, KVKommunikationsStruktur& link, Transfer_Scope& scope,
                Station_Block& station) {
    if (DX_Check_KORVEL_MsgBox(link, &window) == 0)
        return false;
    IdentitatBlock identity{};
    const bool known = DX_Get_Identitat(link, identity) != 0;
    scope.Progress(25);
    // The station block is requested only when the identity was read; either failure gives false.
    return known && DX_Get_Station(link, station) != 0;
}

// The box the window shows once the query is over; Quiet: none, or one shown already.
enum class Query_Outcome { Quiet, Not_Found, Found };

Query_Outcome Query_Station(DXSTATION& window, Station_Block& station) {
    if (Check_Port_Selected() == 1)
        return Query_Outcome::Quiet;
    StationRecord record{};
    if (!Read_Data_DXSTATION(record))
        return Query_Outcome::Not_Found;
    // Cleared after the read, which sets both from the typed number: the query must not depend on
    // a number the user may not know. Only this local record changes.
    record.Stationsnummer = 0;
    record.SNAP_Adresse = 0;

    KVKommunikationsStruktur link{};
    InitKVKommunikationsStruktur(link, record, Current_Modem);
    // Stays false when Ask_Logger does not run to its end, which then counts as Not_Found.
    bool found = false;
    bool stopped = false;
    {
        // Declared before the scope that refers to it, so the scope is destroyed first.
        Link_Guard guard(&window);
        if (!guard.Open(link, &window))
            return Query_Outcome::Quiet;
        Transfer_Scope scope(window, guard, 50);
        Run_With_Fault_Line(QStringLiteral("DXSTATION_CMDID_BN_CLICKED"),
                            [&] { found = Ask_Logger(window, link, scope, station); });
        // A close asked the query to end: its answer is no longer wanted.
        stopped = Stop_Was_Requested();
        // The window can be gone after the query; progress and pause need it.
        if (Form_Exists(&window)) {
            scope.Progress(50);
            scope.Close_Link();
            scope.Pause(2000);
        }
    }
    // Form_Exists is asked again because the window can also go during the pause.
    if (stopped || !Form_Exists(&window))
        return Query_Outcome::Quiet;
    return found ? Query_Outcome::Found : Query_Outcome::Not_Found;
}

} // namespace

void DXSTATION::DXSTATION_CMDID_BN_CLICKED() {
    Run_Alone(Query_Inputs(*this), [this] { Identify_Logger(); });
}

void DXSTATION::Identify_Logger() {
    Station_Block station{};
    // Once the window is gone the outcome is Quiet, which matches neither test below, so no box
    // gets a dead owner.
    const Query_Outcome outcome = Query_Station(*this, station);
    if (outcome == Query_Outcome::Found)
        Msg_Box(Found_Text(station), Msg_Caption, Msg_Buttons::Ok, Msg_Icon::Information, this);
    else if (outcome == Query_Outcome::Not_Found)
        Show_Message(Station_Section, Message(DXSTATION_Messages, 19), this);
}
