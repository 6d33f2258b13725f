/*
 * Shows the disclaimer window with a progress bar and lets a single timer drive everything in it.
 * The constructor builds the controls, fills in the text and resets Splash_Counter before it
 * starts the timer. Each tick then raises the counter, which moves the bar, reveals the close
 * button at Bar_Full and closes the window at Self_Close. The window ends either through that last
 * tick or through the button, and both ways stop the timer before closing.
 */
#include "shell/frmsplash.h"

#include "platform/language_texts.h"
#include "platform/program_state.h"
#include "platform/services.h"
#include "shell/app_info.h"

#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>

namespace {

// Each tick adds 5 every 500 ms, so the counter grows by 10 a second: 100 is reached after 20
// ticks and 300 after 60. A change to either value shifts both deadlines.
constexpr int Tick_MSec = 500;
// Bar_Full and Self_Close must stay multiples of this step, because the tick compares with them by
// equality; a step of 7 would jump over both, and the window would neither show its button nor
// close itself.
constexpr int Tick_Step = 5;
constexpr int Bar_Full = 100;   // 10 s: the close button appears
constexpr int Self_Close = 300; // 30 s
// Must agree with the size in FRMSPLASH_Form, as the control places are laid out for it.
constexpr QSize Window_Size(498, 664);
constexpr QSize Exit_Icon_Size(32, 32);
constexpr Colour Note_Background = RGB(255, 255, 230);

constexpr Form_Def FRMSPLASH_Form{
    .form = "FRMSPLASH", .caption = "Form1", .place = {0, 0, 498, 664}, .style = {}, .section = ""};

constexpr Control_Look Product_Name{.font = "MS Sans Serif,-24,0,0,0,700,0,0,0,0,1,2,1,34",
                                    .text_colour = System_Window_Text,
                                    .back_colour = System_Button_Face};
constexpr Control_Look Note_Text{.font = "Arial,-13,0,0,0,700,0,0,0,0,3,2,1,34",
                                 .text_colour = System_Window_Text,
                                 .back_colour = Note_Background};

// clang-format off
constexpr Control_Def FRMSPLASH_Controls[] = {
    {1000, "imgAchtung", Kind::Picture, "", {17, 8, 58, 53}},
    {1001, "imgAchtung", Kind::Picture, "", {421, 8, 59, 53}, {.index = 1}},
    {1002, "lblProdukt", Kind::Label, "KORVEL_Zentaro", {112, 12, 273, 38}, {.look = Product_Name}},
    {1003, "txtHinweis", Kind::Multi_Edit, "", {12, 64, 470, 531}, {.style = Style::Read_Only, .look = Note_Text}},
    {1004, "pbFortschritt", Kind::Progress_Bar, "", {16, 608, 397, 23}},
    {1005, "cmdClose", Kind::Button, "", {424, 600, 56, 45}, {.style = Style::Hidden}},
};
// clang-format on

const QString Paragraph = Crlf + Crlf;

// Put together at each call rather than once as a constant, so that it takes the company name
// App_Info holds at that moment.
QString German_Text() {
    return Paragraph +
           QStringLiteral("Korvel_Zentaro ist ein leistungsfähiges Konfigurationsprogramm für den "
                          "Datenlogger KORVEL. Es erlaubt tiefe Eingriffe in die Arbeitsweise des "
                          "Systems.") +
           Paragraph +
           QStringLiteral(
               "Das Programm ist für den geschulten Servicetechniker konzipiert, der mit "
               "der Arbeitsweise des Datenloggers KORVEL vertraut ist.") +
           Paragraph +
           QStringLiteral(
               "Jeder KORVEL wird vor der Auslieferung nach Kundenvorgaben konfiguriert. "
               "Systemänderungen sind somit in der Regel nicht notwendig.") +
           Paragraph +
           QStringLiteral("Jede Konfigurationsänderung ändert das ursprüngliche Verhalten des "
                          "Datenloggers. Die Veränderungen sind für Anwender ohne Systemkenntnisse "
                          "nicht immer vorhersehbar.") +
           Paragraph +
           QStringLiteral("Fehlerhafte oder widersprüchliche Konfigurationen können zu "
                          "unbrauchbaren oder verfälschten Messergebnissen führen.") +
           Crlf +
           QStringLiteral("In Extremfällen kann auch die Messwerterfassung blockiert werden. Eine "
                          "Darstellung und Aufzeichnung von Wetterdaten ist dann nicht mehr "
                          "möglich.") +
           Paragraph + QStringLiteral("Die daraus resultierenden Folgen liegen nicht im ") +
           QStringLiteral("Verantwortungsbereich der Firma ") + App_Info.Company_Name +
           QStringLiteral(".") + Crlf +
           QStringLiteral("Ein Garantieanspruch kann aus solchen Fehlbedienungen nicht abgeleitet "
                          "werden.");
}

// Used for every language other than German, as the disclaimer does not come from the language
// file. A change in meaning here has to be made in German_Text too.
QString English_Text() {
    return Paragraph +
           QStringLiteral("KORVEL_Zentaro is a powerful configuration program for the KORVEL data "
                          "logger. It allows deep interventions into the system's mode of "
                          "operation.") +
           Paragraph +
           QStringLiteral("The program is designed for the trained service technician who is "
                          "familiar with the working of the KORVEL data logger.") +
           Paragraph +
           QStringLiteral("Every KORVEL is configured in line to the customer's specifications "
                          "prior to delivery, which normally makes any change in the system after "
                          "delivery unnecessary.") +
           Paragraph +
           QStringLiteral("Every change of the configuration changes the original behaviour of the "
                          "data logger. Users without knowledge of the system cannot always "
                          "foresee these changes.") +
           Paragraph +
           QStringLiteral("Faulty or contradictory configurations can lead to useless or falsified "
                          "measurements. In extreme cases the data logging itself can be blocked; "
                          "weather data can then no longer be shown or recorded.") +
           Paragraph + QStringLiteral("The resulting consequences are not within the ") +
           QStringLiteral("responsibility of ") + App_Info.Company_Name + QStringLiteral(".") +
           Crlf +
           QStringLiteral("A faulty system configuration does not lead to a warranty claim.");
}

} // namespace

// Starts at 0 for each splash, since FRMSPLASH_WM_CREATE resets it; a value left by an earlier
// user of the counter would shift the deadlines.
qint32 Splash_Counter = 0;

const Route<FRMSPLASH> FRMSPLASH::Routes[] = {
    {"cmdClose", Event::Close_Clicked, &FRMSPLASH::FRMSPLASH_CMDCLOSE_BN_CLICKED},
    {Splash_Timer, &FRMSPLASH::FRMSPLASH_TIMER1_WM_TIMER},
};

FRMSPLASH::FRMSPLASH(QWidget* owner) : Form(owner, FRMSPLASH_Form) {
    // A pop-up with a border but no title bar, its size the outer size.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    // The user cannot resize the window, so the controls need no layout code and keep the places
    // given in the table.
    setFixedSize(Window_Size);
    Build(this, FRMSPLASH_Controls, Routes);
    const QPixmap warning(QStringLiteral(":/IMAGE_ACHTUNG"));
    // Both icons carry the same name and are told apart by their index, 0 on the left and 1 on the
    // right.
    Control<QLabel>("imgAchtung", 0)->setPixmap(warning);
    Control<QLabel>("imgAchtung", 1)->setPixmap(warning);
    auto* close = Control<QPushButton>("cmdClose");
    close->setIcon(QIcon(QStringLiteral(":/IMAGE_EXIT")));
    close->setIconSize(Exit_Icon_Size);
    FRMSPLASH_WM_CREATE();
    // Started last, when the controls that a tick looks up exist and the counter is back at 0.
    Set_Timer(Splash_Timer, Tick_MSec);
}

void FRMSPLASH::FRMSPLASH_WM_CREATE() {
    Splash_Counter = 0;
    auto* bar = Control<QProgressBar>("pbFortschritt");
    // The range starts at 1, so that reset() leaves the bar one below it, at 0; the first tick
    // then sets 5.
    bar->setRange(1, Bar_Full);
    bar->reset(); // below the range: empty
    auto* text = Control<QPlainTextEdit>("txtHinweis");
    text->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    text->document()->setDocumentMargin(0);
    // With both scroll bars off, a longer disclaimer would run out of the field with no visible
    // sign, so check the fit after changing the text, font or field size.
    text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const QString disclaimer = Is_German() ? German_Text() : English_Text();
    // The editor takes a plain line feed as its line break. The text is copied first because
    // replace() changes the string it is called on.
    text->setPlainText(QString(disclaimer).replace(Crlf, QStringLiteral("\n")));
}

void FRMSPLASH::FRMSPLASH_TIMER1_WM_TIMER() {
    Splash_Counter += Tick_Step;
    // From 105 on the bar is full and left alone, while the counter runs on towards Self_Close.
    if (Splash_Counter <= Bar_Full) {
        Control<QProgressBar>("pbFortschritt")->setValue(Splash_Counter);
        Pump_Messages();
    }
    // Equality makes this happen on one tick only; until then the button stays hidden and the
    // window cannot be closed with it.
    if (Splash_Counter == Bar_Full) {
        auto* close = Control<QPushButton>("cmdClose");
        close->setEnabled(true);
        close->show();
    }
    if (Splash_Counter == Self_Close) {
        // Without this, further ticks could go on raising the counter that the reboot countdown
        // also uses.
        Kill_Timer(Splash_Timer);
        Close_Form(this, 0);
    }
}

void FRMSPLASH::FRMSPLASH_CMDCLOSE_BN_CLICKED() {
    // Below 300 the timer is still running, for instance at 150 when the user clicks after 15 s;
    // at 300 the last tick has already stopped it.
    if (Splash_Counter < Self_Close)
        Kill_Timer(Splash_Timer);
    Close_Form(this, 0);
}

qint32 FRMSPLASH_Show(QWidget* owner, qint32, qint32) {
    return Show_Form(std::make_unique<FRMSPLASH>(owner));
}
