/*
 * Leads the user through reading a logger's USB stick as a small state machine kept in Stick_Step.
 * The constructor hides the step controls and starts a one-shot timer; its tick shows the insert
 * prompt, and from then on a click on OK runs the action of the current step: offer the drives,
 * test the chosen one, or close. The tested drive is left in USB_Drive, and when it passes, the
 * window hands itself to DX_Lese_CF. While that call runs, a wish to close is only noted in
 * stop_requested_ and carried out after the call has returned.
 */
#include "datafiles/dxreadusbstick.h"

#include "datafiles/dx_lese_cf.h"
#include "datafiles/dxusblw.h"
#include "forms/control_text.h"
#include "platform/file_helpers.h"
#include "platform/language_texts.h"
#include "platform/program_state.h"
#include "records/usb_stick_file.h"

#include <QComboBox>

qint32 Stick_Step = 0;

namespace {
constexpr Form_Def DXREADUSBSTICK_Form{.form = "DXREADUSBSTICK",
                                       .caption = "USB Stick  auslesen",
                                       .place = {0, 0, 447, 266},
                                       .style = Window_Style::Close_Box | Window_Style::Sizable |
                                                Window_Style::Minimize_Box,
                                       .help_context = 4300,
                                       .background = System_Button_Face,
                                       .icon = "IMAGE_KONSTRUKTION"};

// clang-format off
constexpr Control_Def DXREADUSBSTICK_Controls[] = {
    {1000, "cmdRefresh", Kind::Button, "Aktualisieren", {176, 136, 88, 22}},
    {1001, "cbWechsellaufwerk", Kind::Combo, "", {108, 136, 51, 21}},
    {1002, "Label2", Kind::Label, "Wechsellaufwerke:", {4, 140, 100, 20}},
    {1003, "txtInfo", Kind::Multi_Edit, "", {3, 30, 422, 97}, {.style = Style::Read_Only | Style::Horizontal_Only | Style::No_Key}},
    {1004, "cmdOK", Kind::Button, "OK", {180, 200, 80, 24}},
    {1005, "cmdCancel", Kind::Button, "Abbruch", {260, 200, 85, 25}},
    {1006, "cmdClose", Kind::Button, "Schließen", {348, 200, 80, 24}},
    {1008, "Label1", Kind::Label, "Info:", {4, 4, 80, 20}},
    {1009, "lblCSVDatei", Kind::Label, "", {4, 168, 420, 20}, {.style = Style::Centre | Style::Hidden | Style::No_Key, .look = {.text_colour = System_Window_Text, .back_colour = RGB(255, 255, 213)}}},
};
// clang-format on

// The drive prompt has a German text of its own but shares the insert prompt's key.
constexpr Message_Def DXREADUSBSTICK_Messages[] = {
    {1, "Bitte setzen Sie den USB Stick mit den KORVEL Daten in den PC ein!\r\nKlicken Sie dann "
        "auf 'OK'"},
    {2, "Es wurden keine gültigen Daten im Laufwerk: "},
};
const QString Drive_Prompt =
    QStringLiteral("Bitte wählen sie das Laufwerk aus, unter dem der USB Stick eingeblendet "
                   "ist!\r\nKlicken Sie dann auf 'OK'");

constexpr int Prompt_Timer = 1008;
constexpr int Prompt_Delay_Ms = 200;

} // namespace

const Route<DXREADUSBSTICK> DXREADUSBSTICK::Routes[] = {
    {"cmdOK", Event::Clicked, &DXREADUSBSTICK::DXREADUSBSTICK_CMDOK_BN_CLICKED},
    {"cmdCancel", Event::Close_Clicked, &DXREADUSBSTICK::DXREADUSBSTICK_CMDCANCEL_BN_CLICKED},
    {"cmdClose", Event::Close_Clicked, &DXREADUSBSTICK::DXREADUSBSTICK_CMDCLOSE_BN_CLICKED},
    {"cmdRefresh", Event::Clicked, &DXREADUSBSTICK::DXREADUSBSTICK_CMDREFRESH_BN_CLICKED},
    {Prompt_Timer, &DXREADUSBSTICK::DXREADUSBSTICK_TIMER1_WM_TIMER},
    {Event::Close, &DXREADUSBSTICK::DXREADUSBSTICK_CMDCLOSE_BN_CLICKED},
};

DXREADUSBSTICK::DXREADUSBSTICK(QWidget* owner) : Form(owner, DXREADUSBSTICK_Form) {
    Build(this, DXREADUSBSTICK_Controls, Routes);
    Control("cmdRefresh")->setFocus();
    DXREADUSBSTICK_WM_CREATE();
    Set_Timer(Prompt_Timer, Prompt_Delay_Ms);
}

void DXREADUSBSTICK::Show_Control(const char* name, bool shown) {
    QWidget* control = Control(QLatin1String(name));
    control->setEnabled(shown);
    control->setVisible(shown);
}

void DXREADUSBSTICK::Set_Info(const QString& text) {
    // The platform's edit breaks lines at LF.
    QString shown = text;
    // replace works in place, so it needs the local copy; the caller's text keeps its CR LF.
    Set_Control_Text(Control("txtInfo"), shown.replace(Crlf, QStringLiteral("\n")));
}

void DXREADUSBSTICK::DXREADUSBSTICK_WM_CREATE() {
    // Stick_Step is not reset here and can still hold the step of an earlier window. With OK and
    // Cancel disabled, neither can act on it before the timer sets step 1.
    for (const char* name : {"cmdCancel", "cmdOK", "Label2", "cbWechsellaufwerk", "cmdRefresh"})
        Show_Control(name, false);
    Fill_Stick_Drive_List();
}

void DXREADUSBSTICK::Fill_Stick_Drive_List() {
    Fill_Drive_Combo(Control<QComboBox>("cbWechsellaufwerk"), Get_USB_Drives());
}

void DXREADUSBSTICK::DXREADUSBSTICK_TIMER1_WM_TIMER() {
    // Stopped first, so that the prompt comes up once; a later tick would throw the user back to
    // step 1.
    Kill_Timer(Prompt_Timer);
    Prompt_Insert_Stick();
}

void DXREADUSBSTICK::Prompt_Insert_Stick() {
    Show_Control("cmdCancel", true);
    Show_Control("cmdOK", true);
    Stick_Step = 1;
    Set_Info(Message_Text(Section(), Message(DXREADUSBSTICK_Messages, 1)));
    Fill_Stick_Drive_List();
}

void DXREADUSBSTICK::Prompt_Choose_Drive() {
    for (const char* name : {"cmdCancel", "cmdOK", "Label2", "cbWechsellaufwerk"})
        Show_Control(name, true);
    // Only enabled here, not shown: the OK handler makes it visible before it calls this method.
    Control("cmdRefresh")->setEnabled(true);
    Stick_Step = 2;
    Set_Info(Is_German() ? Drive_Prompt : Get_Lng_Text(Section(), QStringLiteral("msgText_1")));
}

void DXREADUSBSTICK::Check_USB_Stick() {
    Show_Control("cmdCancel", false);
    Show_Control("cmdOK", true);
    // Set before the test, so that after a failed one the next OK closes the window instead of
    // testing again.
    Stick_Step = 3;
    USB_Drive = Control_Text(Control("cbWechsellaufwerk"));
    // Without a listed drive nothing is looked up: never the current drive's root.
    if (!Is_Stick_Drive(USB_Drive) ||
        File_Exists(USB_Drive + QStringLiteral("\\KORVEL\\KORVEL.CFG")) == 0) {
        // In German the drive stands inside the sentence, so a second half follows it: for E: the
        // text ends in "Laufwerk: E: (USB Stick) gefunden!". The other languages only get a
        // closing mark after the drive.
        const QString found = Message_Text(Section(), Message(DXREADUSBSTICK_Messages, 2));
        Set_Info(found + USB_Drive +
                 (Is_German() ? QStringLiteral(" (USB Stick) gefunden!") : QStringLiteral(" !")));
        return;
    }
    // OK means close in step 3, so it is taken away before the conversion starts; a click would
    // otherwise close the window that the conversion works on.
    Show_Control("cmdCancel", false);
    Show_Control("cmdOK", false);
    Set_Info(QString());
    // DX_Lese_CF holds a reference to this window. The flag makes the close handler record a
    // request instead of closing, and the request is honoured below once the call is back.
    converting_ = true;
    DX_Lese_CF(*this);
    converting_ = false;
    if (stop_requested_)
        Close_Form(this, 0);
}

void DXREADUSBSTICK::DXREADUSBSTICK_CMDOK_BN_CLICKED() {
    switch (Stick_Step) {
    case 1:
        // The drives are read again, since the stick may have been plugged in after the insert
        // prompt appeared.
        Fill_Stick_Drive_List();
        Show_Control("cmdRefresh", true);
        Prompt_Choose_Drive();
        break;
    case 2:
        Check_USB_Stick();
        break;
    case 3:
        Show_Control("cmdCancel", false);
        Show_Control("cmdOK", false);
        Close_Form(this, 0);
        break;
    default:
        break;
    }
}

void DXREADUSBSTICK::DXREADUSBSTICK_CMDCANCEL_BN_CLICKED() {
    // In step 0 the prompt is not up yet, and from step 3 on the window is left through OK or
    // Close.
    if (Stick_Step != 1 && Stick_Step != 2)
        return;
    Show_Control("cmdCancel", false);
    Show_Control("cmdOK", false);
    Close_Form(this, 0);
}

void DXREADUSBSTICK::DXREADUSBSTICK_CMDCLOSE_BN_CLICKED() {
    // The conversion must return before the window goes.
    if (converting_)
        stop_requested_ = true;
    else
        Close_Form(this, 0);
}

void DXREADUSBSTICK::DXREADUSBSTICK_CMDREFRESH_BN_CLICKED() {
    Fill_Stick_Drive_List();
}

qint32 DXREADUSBSTICK_Show(QWidget* parent, qint32 /*modal*/, qint32 /*user_value*/) {
    return Show_Form(std::make_unique<DXREADUSBSTICK>(parent));
}
