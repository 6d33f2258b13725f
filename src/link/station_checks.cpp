/*
 * Guards the work on a logger with a chain of checks and reports the first that fails in a box.
 * Do_Get_Station prepares the link record from the current station and modem, opens the link and
 * hands it to Work_On_Station. That asks for a critical error, fetches the status, compares it
 * with Current_Station and only then runs the procedure registered for the mode. Check_Logger_Type
 * stands apart and judges a designation the caller already has.
 */
#include "link/station_checks.h"

#include "link/link_open.h"
#include "link/link_record.h"
#include "link/station_jobs.h"
#include "link/stop_request.h"
#include "link/value_replies.h"
#include "link/value_requests.h"
#include "platform/blanks.h"
#include "platform/cp1252.h"
#include "platform/dates.h"
#include "platform/debug_output.h"
#include "platform/language_texts.h"
#include "platform/leading_number.h"
#include "platform/program_state.h"
#include "platform/services.h"
#include "platform/value_format.h"
#include "records/cfg_conventions.h"
#include "records/modem_record.h"
#include "records/station_record.h"
#include "records/station_status_record.h"

#include <QByteArray>
#include <cstring>
#include <new>
#include <optional>
#include <stdexcept>

namespace {

const QString Mismatch_Section = QStringLiteral("DXMITTELWERT");
const QString Mismatch_Date_Mask = QStringLiteral("DD.MM.YYYY    HH:NN:SS");

// Exclusive: version 2 itself is refused.
constexpr double Highest_Version = 2;
constexpr qsizetype Version_Width = 4;
// A configuration time this close below one second later still counts as one second: the OLE
// date cannot tell the two apart more finely.
constexpr double Date_Resolution = 1e-4;

// Rows of the station window's and the mean-value window's message tables.
constexpr Message_Def Not_Korvel{51, "Dieser Logger ist kein KORVEL II!\r\n", Msg_Buttons::Ok,
                                 Msg_Icon::Error, Msg_Kind::Failure};
constexpr Message_Def No_Answer{4, "Die Station antwortet nicht!\r\n", Msg_Buttons::Ok,
                                Msg_Icon::Error, Msg_Kind::Failure};

void Stop_Box(const QString& text, QWidget* owner) {
    Msg_Box(text, Msg_Caption, Msg_Buttons::Ok, Msg_Icon::Error, owner, Msg_Kind::Failure);
}

// "KORVEL V1.23 B" loses its prefix, and the first four characters left, "1.23", are read as the
// number.
double Firmware_Version(QByteArrayView designation) {
    QByteArray rest = designation.toByteArray();
    rest.replace("KORVEL V", "");
    // first() must not be asked for more bytes than there are, hence the qMin for short
    // designations.
    return Leading_Number(QString::fromLatin1(rest.first(qMin(rest.size(), Version_Width))));
}

QByteArray Logger_Name(const StationStatusRecord& status) {
    return Trimmed_Blanks(Logger_Text(status.Stationsname, sizeof status.Stationsname))
        .toByteArray();
}

// Name, number and configuration time must all fit. The time counts in one direction: a logger
// configured earlier than the PC's record still passes, one configured a second or more later does
// not.
bool Is_Current_Station(const StationStatusRecord& status) {
    const QByteArrayView name =
        Trimmed_Blanks(QByteArrayView(Current_Station.Stationsname, Station_Key_Size));
    if (Logger_Name(status) != name)
        return false;
    if (status.Stationsnummer != Current_Station.Stationsnummer)
        return false;
    const double later =
        Unix_To_Date(status.Konfigurationszeit) - Current_Station.Letzte_Konfiguration;
    // The difference is in days, so dividing by One_Second gives seconds. 0.5 passes; 0.99995 is
    // above the limit of 0.9999 and counts as a full second.
    return later / One_Second < 1 - Date_Resolution;
}

QString Mismatch_Text(const StationStatusRecord& status) {
    // The logger's name is held as Windows-1252 bytes and has to be converted before it joins the
    // Unicode text.
    const QString name = From_Cp1252(Logger_Name(status));
    const QString configured =
        Format_Date(Unix_To_Date(status.Konfigurationszeit), Mismatch_Date_Mask);
    if (Is_German())
        return QStringLiteral("Die angeschlossene Station ist nicht mit der aktuell angewählten "
                              "Station identisch!\r\nBitte überprüfen Sie die Einstellungen!\r\n"
                              "\r\nDie angeschlossene Station hat den Namen:\r\n") +
               name + QStringLiteral("\r\n\r\nSie wurde zuletzt konfiguriert am:\r\n") +
               configured + QStringLiteral("\r\n\r\n");
    return Get_Lng_Text(Mismatch_Section, QStringLiteral("msgText_2")) + name + Crlf +
           Get_Lng_Text(Mismatch_Section, QStringLiteral("msgText_3")) + configured + Crlf + Crlf;
}

// The checks and the work on an open link; the caller closes it.
void Work_On_Station(KVKommunikationsStruktur& link, QWidget* owner, qint32 mode) {
    // Shows its own box on failure, so nothing is added here.
    if (DX_Check_KORVEL_MsgBox(link, owner) == 0)
        return;
    StationStatusRecord status;
    std::memset(&status, 0, sizeof status);
    if (DX_Get_Station_Status(link, status) == 0) {
        // A stop request also makes the fetch fail; the user is then not told that the station is
        // silent.
        if (!Stop_Was_Requested())
            Show_Message(Mismatch_Section, No_Answer, owner);
        return;
    }
    if (!Is_Current_Station(status)) {
        Stop_Box(Mismatch_Text(status), owner);
        return;
    }
    // A mode with no registered procedure ends here quietly, after the checks have passed.
    if (const Station_Work work = Station_Work_For(mode))
        work(link);
}

} // namespace

qint32 DX_Check_KORVEL_MsgBox(KVKommunikationsStruktur& link, QWidget* owner) {
    const qint32 code = DX_Get_Critical_Error(link);
    // Every other code is a failure, a request that went unanswered included.
    if (code == No_Critical_Error)
        return 1;
    if (!Stop_Was_Requested())
        Stop_Box(Critical_Error_Text(code) + Crlf, owner);
    return 0;
}

// Here 0 means the logger is fit, the reverse of DX_Check_KORVEL_MsgBox, where 1 does.
qint32 Check_Logger_Type(QWidget* owner, QByteArrayView designation) {
    const QByteArrayView t = Trimmed_Blanks(designation);
    // The name is tested first, so a foreign designation is refused whatever number it contains.
    if (!t.isEmpty() && t.contains(QByteArrayView("KORVEL")) &&
        Firmware_Version(t) < Highest_Version)
        return 0;
    Show_Message(Station_Section, Not_Korvel, owner);
    return 1;
}

void Do_Get_Station(QWidget* owner, qint32 mode) {
    KVKommunikationsStruktur link;
    std::memset(&link, 0, sizeof link);
    // Declared outside the lambda so that the close below can see it. It turns true only after
    // Open_Link has succeeded, so a port that did not open is not closed.
    bool opened = false;
    Run_With_Fault_Line(QStringLiteral("Do_Get_Station"), [&] {
        InitKVKommunikationsStruktur(link, Current_Station, Current_Modem);
        if (!Open_Link(link, owner)) {
            Close_Calling_Window(owner, 0);
            return;
        }
        opened = true;
        Work_On_Station(link, owner, mode);
    });
    // Stands after the lambda, so each early return in Work_On_Station still leads to the close.
    if (opened)
        CloseComPort(link);
}
