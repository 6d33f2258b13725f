#include "maintenance/dxclock.h"

#include "forms/dtp.h"
#include "forms/link_guard.h"
#include "link/clock_commands.h"
#include "link/link_record.h"
#include "link/station_checks.h"
#include "maintenance/command_frame.h"
#include "platform/dates.h"
#include "platform/debug_output.h"
#include "platform/language_texts.h"
#include "platform/program_state.h"
#include "records/modem_record.h"
#include "records/station_record.h"

#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QTextCharFormat>
#include <QToolButton>

namespace {
constexpr Form_Def DXCLOCK_Form{.form = "DXCLOCK",
                                .caption = "Uhrzeit und Datum einstellen",
                                .place = {2, 2, 242, 127},
                                .style = Window_Style::Sizable,
                                .help_context = 1200,
                                .background = System_Button_Face};

// clang-format off
constexpr Control_Def DXCLOCK_Controls[] = {
    {1000, "dtpDate", Kind::Date_Picker, "", {68, 5, 111, 20}},
    {1001, "dtpTime", Kind::Time_Picker, "", {68, 29, 111, 20}},
    {1003, "Label1", Kind::Label, "Datum:", {6, 8, 52, 20}},
    {1004, "Label2", Kind::Label, "Zeit:", {6, 32, 52, 20}},
    {1005, "cmdSet_Clock", Kind::Button, "Uhr stellen", {46, 56, 80, 24}},
    {1006, "cmdClose", Kind::Button, "Schließen", {134, 56, 80, 24}},
};
// clang-format on

constexpr Message_Def DXCLOCK_Messages[] = {
    {1, "Die Echtzeituhr des KORVEL wurde erfolgreich eingestellt!\r\n", Msg_Buttons::Ok,
     Msg_Icon::Information},
    {2, "Die Echtzeituhr des KORVEL konnte nicht eingestellt werden!\r\n", Msg_Buttons::Ok,
     Msg_Icon::Error, Msg_Kind::Failure},
};

// The logger counts unsigned 32-bit seconds from 1970-01-01: a day outside would wrap to another
// time.
const QDate First_Logger_Day(1970, 1, 1);
const QDate Last_Logger_Day(2106, 2, 6);

constexpr Colour Calendar_Title = RGB(51, 153, 255);
constexpr Colour Other_Month_Days = RGB(109, 109, 109);

void Colour_Calendar(QCalendarWidget* calendar) {
    QPalette palette = calendar->palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    // The calendar draws the days of the neighbouring months in the disabled text colour.
    palette.setColor(QPalette::Disabled, QPalette::Text, To_QColor(Other_Month_Days));
    calendar->setPalette(palette);
    QTextCharFormat black_days;
    black_days.setForeground(Qt::black);
    for (const Qt::DayOfWeek day : {Qt::Saturday, Qt::Sunday})
        calendar->setWeekdayTextFormat(day, black_days);

    if (auto* title = calendar->findChild<QWidget*>(QStringLiteral("qt_calendar_navigationbar")))
        Set_Control_Colours(title, Colour_Default, Calendar_Title);
    for (QToolButton* button : calendar->findChildren<QToolButton*>())
        Set_Control_Colours(button, RGB(255, 255, 255), Calendar_Title);
}
} // namespace

const Route<DXCLOCK> DXCLOCK::Routes[] = {
    {"cmdSet_Clock", Event::Clicked, &DXCLOCK::DXCLOCK_CMDSET_CLOCK_BN_CLICKED},
    {"cmdClose", Event::Close_Clicked, &DXCLOCK::DXCLOCK_CMDCLOSE_BN_CLICKED},
    {Event::Close, &DXCLOCK::DXCLOCK_CMDCLOSE_BN_CLICKED},
};

DXCLOCK::DXCLOCK(QWidget* owner) : Form(owner, DXCLOCK_Form) {
    Build(this, DXCLOCK_Controls, Routes);
    auto* date = Control<QDateTimeEdit>("dtpDate");
    date->setDateRange(First_Logger_Day, Last_Logger_Day);
    Colour_Calendar(date->calendarWidget());
    date->setFocus();
    DXCLOCK_WM_CREATE();
}

void DXCLOCK::DXCLOCK_WM_CREATE() {
    // Date and time from one reading: read one by one they can be an hour or a day apart.
    const double now = Date_Now();
    Debug_Output(QStringLiteral("==> Zeit  ") + QString::number(now, 'f', 6));
    DTP_Set_Date(Control<QDateTimeEdit>("dtpDate"),
                 Date_Serial(Date_Year(now), Date_Month(now), Date_Day(now)));
    DTP_Set_DateTime(Control<QDateTimeEdit>("dtpTime"), Date_Hour(now) / 24.0 +
                                                            Date_Minute(now) / 1440.0 +
                                                            Date_Second(now) / 86400.0);
    // Opened from the menu, which a job's modal window keeps out of reach: no job holds the link.
    Link_Busy = 0;
    Busy_Cursor_Flag = 0;
}

void DXCLOCK::DXCLOCK_CMDSET_CLOCK_BN_CLICKED() {
    const double start = Date_Now();
    // The time picker holds its time of day on day 0.
    double value = DTP_Get_DateTime(Control<QDateTimeEdit>("dtpTime")) +
                   DTP_Get_Date(Control<QDateTimeEdit>("dtpDate"));

    KVKommunikationsStruktur link{};
    InitKVKommunikationsStruktur(link, Current_Station, Current_Modem);
    // The pickers are read already, and the button would set the clock a second time.
    Link_Guard job(this, {Control("dtpDate"), Control("dtpTime"), Control("cmdSet_Clock")});
    if (job.Open(link, this) && (SuperUser_Mode != 0 || DX_Check_KORVEL_MsgBox(link, this) != 0)) {
        value += Date_Now() - start;
        Tell_Outcome(Section(),
                     DX_SetClock(link, value) == 1 ? Message(DXCLOCK_Messages, 1)
                                                   : Message(DXCLOCK_Messages, 2),
                     this);
    }
    job.Release();
    Close_Form(this, 0);
}

void DXCLOCK::DXCLOCK_CMDCLOSE_BN_CLICKED() {
    Cancel_Or_Abort(this);
}

qint32 DXCLOCK_Show(QWidget* owner, qint32 /*modal*/, qint32 /*user_value*/) {
    return Show_Form(std::make_unique<DXCLOCK>(owner));
}
