/*
 * Runs four dialogs from one table, in which each row holds the window, the two buttons, the
 * command, the texts and the switches for one logger command. A show function picks its row and
 * the dialog keeps a reference to it. A press on the action button asks the question if there is
 * one, opens the link, checks the station where the row wants it, sends the command, tells the
 * outcome and closes the dialog. Cursor and abort flags are program-wide state, so they are set
 * and cleared around the run.
 */
#include "maintenance/station_command_dialogs.h"

#include "link/link_record.h"
#include "link/station_checks.h"
#include "link/station_commands.h"
#include "maintenance/command_frame.h"
#include "platform/comport/comport.h"
#include "platform/language_texts.h"
#include "platform/program_state.h"

#include <QPushButton>

struct Station_Command_Def {
    Form_Def window;
    Control_Def controls[2]; // Cancel (1000), then the action button (1001)
    // Returns 1 for success; any other value is told as a failure.
    qint32 (*command)(KVKommunikationsStruktur& link);
    const char* question; // German lines; nullptr: the command goes at the first press
    const char* success;
    const char* failure;
    bool check_station;    // the logger's critical error first
    bool hold_busy_cursor; // the wait cursor stays while the pointer moves
    // Waited only after a success; 0 means no pause.
    int pause_before_success_ms;
};

namespace {

constexpr Colour Destructive = RGB(194, 48, 78);
constexpr Colour Harmless = RGB(252, 254, 211);

// Indexes into Dialogs. The order must match the rows, or a show function would open a dialog that
// sends another command.
enum Dialog { Clear_CF, Reset, Restart, Terminate };

// Rows are filled by position, so a new field in Station_Command_Def has to be added at the same
// place in all four.
constexpr Station_Command_Def Dialogs[] = {
    {{"DXCLEARCF",
      "KORVEL Clear Memeory",
      {2, 2, 206, 85},
      Window_Style::Sizable,
      2200,
      nullptr,
      Destructive},
     {{1000, "cmdCancel", Kind::Button, "Abbruch", {100, 12, 80, 24}},
      {1001, "cmdClear_CF", Kind::Button, "Clear Memory", {8, 12, 80, 24}}},
     &DX_Clear_CF,
     "Der Speicher wird neu initialisiert.\r\n"
     "Alle Daten im Speicher werden gelöscht.\r\n"
     "Wollen Sie den KORVEL Speicher wirklich löschen?\r\n",
     "Der KORVEL Speicher wurde gelöscht!\r\n",
     "Der KORVEL Speicher konnte nicht gelöscht werden!\r\n",
     true,
     true,
     0},
    {{"DXRESET",
      "KORVEL Factory Reset",
      {0, 0, 197, 85},
      Window_Style::Sizable,
      2000,
      nullptr,
      Destructive},
     {{1000, "cmdCancel", Kind::Button, "Abbruch", {96, 12, 80, 24}},
      {1001, "cmdReset", Kind::Button, "Reset", {8, 12, 80, 24}}},
     &DX_Reset,
     "Wollen Sie KORVEL wirklich auf die Werkseinstellungen zurücksetzen?\r\n"
     "Alle Daten im KORVEL Datenspeicher werden gelöscht!\r\n",
     "KORVEL wurde auf die Werkseinstellungen zurückgesetzt!\r\n",
     "KORVEL konnte nicht auf die Werkseinstellungen zurückgesetzt werden!\r\n",
     false,
     false,
     0},
    {{"DXRESTART",
      "KORVEL Reboot",
      {2, 2, 197, 80},
      Window_Style::Sizable,
      2100,
      "DXREBOOT",
      Harmless},
     {{1000, "cmdCancel", Kind::Button, "Abbruch", {96, 12, 80, 24}},
      {1001, "cmdReboot", Kind::Button, "Reboot", {4, 12, 80, 24}}},
     &DX_Restart,
     nullptr,
     "KORVEL wurde neu gestartet!\r\n",
     "Der Neustart von KORVEL schlug fehl!\r\n",
     true,
     true,
     0},
    {{"DXTERMINATE",
      "KORVEL Terminate Firmware",
      {0, 0, 218, 85},
      Window_Style::Sizable,
      0,
      nullptr,
      Destructive},
     {{1000, "cmdCancel", Kind::Button, "Abbruch", {116, 12, 80, 24}},
      {1001, "cmdReset", Kind::Button, "Terminate", {8, 12, 80, 24}}},
     &DX_Terminate_KV,
     "Wollen Sie die Ausführung der KORVEL Firmware wirklich abbrechen?\r\n"
     "KORVEL kann dann nur noch von der Konsole aus betrieben werden!\r\n"
     "Ausschalten und wieder Einschalten setzen KORVEL wieder in den normalen Betriebsmodus.\r\n",
     "Die Ausführung der KORVEL Firmware wurde beendet!\r\n",
     "Die Ausführung der KORVEL Firmware konnte nicht beendet werden!\r\n",
     false,
     false,
     // The logger needs the time before it takes anything again.
     1500},
};

// Message keys count from msgText_1: the question first where there is one.
Lng_Message Message(const QString& section, const Station_Command_Def& def, int place,
                    const char* german, Msg_Buttons buttons, Msg_Icon icon) {
    // Place is 0 for the question, 1 for success and 2 for failure. With a question the keys are
    // 1, 2 and 3; without one, as for the reboot, success moves up to 1 and failure to 2.
    const int number = place + (def.question ? 1 : 0);
    return {section, number, QString::fromUtf8(german), buttons, icon, std::nullopt};
}

} // namespace

Station_Command_Dialog::Station_Command_Dialog(QWidget* owner, const Station_Command_Def& def)
    : Form(owner, def.window), def_(def) {
    // The action button's name differs from row to row, so its route is taken from the row.
    // Closing the window goes the same way as Cancel.
    const Route<Station_Command_Dialog> routes[] = {
        {def.controls[1].name, Event::Clicked, &Station_Command_Dialog::Action_BN_CLICKED},
        {"cmdCancel", Event::Clicked, &Station_Command_Dialog::CMDCANCEL_BN_CLICKED},
        {Event::Close, &Station_Command_Dialog::CMDCANCEL_BN_CLICKED},
    };
    Build(this, def.controls, routes);
    // With the focus on Cancel, a stray press of the space bar does not start the command.
    Control("cmdCancel")->setFocus();
    Set_Language();
}

// The captions came with the controls.
void Station_Command_Dialog::Set_Language() {
    Busy_Cursor_Flag = 0;
}

void Station_Command_Dialog::Action_BN_CLICKED() {
    // A press that arrives while an earlier one is still being handled does not own the job and
    // returns, so the command is not sent twice.
    const Job_Guard job(running_);
    if (!job.Owns())
        return;
    // No leaves before the cursor, the flags or the link are touched, so there is nothing to undo
    // and the dialog stays open.
    if (def_.question && Show_Message(Message(Section(), def_, 0, def_.question,
                                              Msg_Buttons::Yes_No, Msg_Icon::Question),
                                      this) == Msg_Result::No)
        return;

    Show_Wait_Cursor(this);
    if (!def_.hold_busy_cursor)
        Busy_Cursor_Flag = 0;
    KVKommunikationsStruktur link{};
    // Without a link the command and its outcome message are skipped, but the cursor is still
    // restored and the dialog still closes.
    if (Open_Station_Link(link, this)) {
        Show_Wait_Cursor(this);
        if (def_.hold_busy_cursor)
            Busy_Cursor_Flag = 1;
        Link_Busy = 1;
        // Cleared before the command, so that an abort left from an earlier job does not count
        // against this one.
        Abort_Flag = 0;
        // A check that returns 0 keeps the command from being sent and shows no outcome here. Rows
        // without the check go straight to the command.
        if (!def_.check_station || DX_Check_KORVEL_MsgBox(link, this) != 0) {
            const bool done = def_.command(link) == 1;
            // The pause uses the link's handle, so it has to come before the link is closed. For
            // the terminate row the success message appears 1.5 seconds after the command.
            if (done && def_.pause_before_success_ms > 0)
                ComSleepMS(link.Handle, def_.pause_before_success_ms);
            Show_Message(
                done ? Message(Section(), def_, 1, def_.success, Msg_Buttons::Ok,
                               Msg_Icon::Information)
                     : Message(Section(), def_, 2, def_.failure, Msg_Buttons::Ok, Msg_Icon::Error),
                this);
        }
        // Reached whether the check stopped the run, the command failed or it succeeded, so an
        // opened link is closed on each of these paths.
        Close_Station_Link(link);
    }
    Show_Arrow_Cursor(this);
    Busy_Cursor_Flag = 0;
    // The dialog closes after a failure too; another try means opening it again.
    Close_Form(this, 0);
}

void Station_Command_Dialog::CMDCANCEL_BN_CLICKED() {
    Cancel_Or_Abort(this);
}

// The modal and user values are ignored. The dialog is handed over to Show_Form, and its row lies
// in a static table, so the reference it keeps outlives it.
qint32 DXCLEARCF_Show(QWidget* owner, qint32 /*modal*/, qint32 /*user_value*/) {
    return Show_Form(std::make_unique<Station_Command_Dialog>(owner, Dialogs[Clear_CF]));
}

qint32 DXRESET_Show(QWidget* owner, qint32 /*modal*/, qint32 /*user_value*/) {
    return Show_Form(std::make_unique<Station_Command_Dialog>(owner, Dialogs[Reset]));
}

qint32 DXRESTART_Show(QWidget* owner, qint32 /*modal*/, qint32 /*user_value*/) {
    return Show_Form(std::make_unique<Station_Command_Dialog>(owner, Dialogs[Restart]));
}

// This row skips the station check, so a critical error on the logger does not hold the command
// back.
qint32 DXTERMINATE_Show(QWidget* owner, qint32 /*modal*/, qint32 /*user_value*/) {
    return Show_Form(std::make_unique<Station_Command_Dialog>(owner, Dialogs[Terminate]));
}
