/*
 * Shows the status history file as a readable listing and deletes the file on request. The
 * constructor builds the window and starts a timer; its first tick reads the bytes, has
 * Status_Listing turn them into text for the current station and fills the edit. Clearing works on
 * the same path after a question. File faults go to Fault_Line and raise no message here, and
 * closing sets the shared Abort_Flag.
 */
#include "maintenance/dxstatuscode.h"

#include "forms/control_text.h"
#include "forms/wait_cursor.h"
#include "maintenance/status_listing.h"
#include "platform/debug_output.h"
#include "platform/language_texts.h"
#include "platform/paths.h"
#include "platform/program_state.h"
#include "records/station_record.h"
#include "shell/status_history.h"

#include <QFile>

namespace {
// The number is also the control id of cmdClear, but Routes keeps the two apart: the timer is
// keyed by its number, the button by its name.
constexpr int Listing_Timer = 1003;
constexpr int Listing_Delay_MSec = 200;

constexpr Form_Def DXSTATUSCODE_Form{.form = "DXSTATUSCODE",
                                     .caption = "Statuscode anzeigen",
                                     .place = {0, 0, 552, 622},
                                     .style = Window_Style::Close_Box | Window_Style::Sizable |
                                              Window_Style::Minimize_Box,
                                     .section = "",
                                     .background = System_Button_Face,
                                     .icon = "IMAGE_SUCHEN"};

// clang-format off
constexpr Control_Def DXSTATUSCODE_Controls[] = {
    {1000, "cmdClose", Kind::Button, "Schließen", {452, 556, 84, 24}},
    {1001, "txtStatus", Kind::Multi_Edit, "", {4, 4, 528, 540}, {.style = Style::Read_Only | Style::Horizontal_Only, .look = Window_Text_On_Window}},
    {1003, "cmdClear", Kind::Button, "Statusfile löschen", {340, 556, 100, 24}},
};
// clang-format on

constexpr Message_Def DXSTATUSCODE_Messages[] = {
    {1, "Wollen Sie wirklich den Statusfile löschen?\r\n", Msg_Buttons::Yes_No, Msg_Icon::Question,
     Msg_Kind::Plain, Msg_Result::Yes},
};

// Reading and deleting both take their path from here, so they act on the same file.
QString History_Path() {
    return Resolve_Case(QString::fromLatin1(Status_History_File));
}

// The file's bytes; a missing file is an empty history and stays missing.
QByteArray Read_History(const QString& procedure) {
    QFile file(History_Path());
    if (!file.exists())
        return {};
    // The file exists but cannot be opened: the fault is noted under the caller's name, and the
    // caller gets the same empty bytes as for a missing file.
    if (!file.open(QIODevice::ReadOnly)) {
        Fault_Line(File_Access_Error, procedure);
        return {};
    }
    return file.readAll();
}

// The edit shows line breaks as the listing's CR LF.
QString Edit_Text(const QString& listing) {
    // The replacement works in place, hence the copy of the const listing. Example: A, CR, LF, B
    // has four characters and comes out as three: A, LF, B.
    QString text = listing;
    return text.replace(Crlf, QStringLiteral("\n"));
}

} // namespace

const Route<DXSTATUSCODE> DXSTATUSCODE::Routes[] = {
    {Listing_Timer, &DXSTATUSCODE::Show_Status_File},
    {"cmdClear", Event::Clicked, &DXSTATUSCODE::DXSTATUSCODE_CMDCLEAR},
    {"cmdClose", Event::Close_Clicked, &DXSTATUSCODE::DXSTATUSCODE_CMDCLOSE_BN_CLICKED},
    {Event::Close, &DXSTATUSCODE::DXSTATUSCODE_CMDCLOSE_BN_CLICKED},
};

DXSTATUSCODE::DXSTATUSCODE(QWidget* owner) : Form(owner, DXSTATUSCODE_Form) {
    Build(this, DXSTATUSCODE_Controls, Routes);
    DXSTATUSCODE_WM_CREATE();
    Set_Timer(Listing_Timer, Listing_Delay_MSec);
}

void DXSTATUSCODE::DXSTATUSCODE_WM_CREATE() {
    // Both flags are shared by the program, and this window's own close handler leaves Abort_Flag
    // at 1, so each new window starts by clearing them.
    Busy_Cursor_Flag = 0;
    Abort_Flag = 0;
}

void DXSTATUSCODE::Show_Status_File() {
    // The timer repeats until it is killed; without this the file would be read and listed again
    // every 200 ms.
    Kill_Timer(Listing_Timer);
    const Wait_Cursor reading(this);
    const QString listing = Status_Listing(Read_History(QStringLiteral("Show_Status_File")),
                                           Current_Station.Stationsnummer);
    Set_Control_Text(Control("txtStatus"), Edit_Text(listing));
}

void DXSTATUSCODE::DXSTATUSCODE_CMDCLEAR() {
    if (Show_Message(Section(), Message(DXSTATUSCODE_Messages, 1), this) != Msg_Result::Yes)
        return;
    Set_Control_Text(Control("txtStatus"), QString());
    QFile file(History_Path());
    // A missing file counts as a fault here, though Read_History takes it for an empty history;
    // the two codes tell a file that is gone from one that could not be removed.
    if (!file.exists())
        Fault_Line(File_Not_Found, QStringLiteral("DXSTATUSCODE_CMDCLEAR"));
    else if (!file.remove())
        Fault_Line(File_Access_Error, QStringLiteral("DXSTATUSCODE_CMDCLEAR"));
}

// The abort request stays set after the window has gone; the next job clears it.
void DXSTATUSCODE::DXSTATUSCODE_CMDCLOSE_BN_CLICKED() {
    Abort_Flag = 1;
    Close_Form(this, 0);
}

qint32 DXSTATUSCODE_Show(QWidget* owner, qint32 /*modal*/, qint32 /*user_value*/) {
    return Show_Form(std::make_unique<DXSTATUSCODE>(owner));
}
