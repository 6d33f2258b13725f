/*
 * Runs a wait window that closes itself, driven by one repeating timer and the shared
 * Splash_Counter. The constructor builds the controls, loads the counter and the first message,
 * and then starts the timer; from there the tick handler updates the texts and closes the form. A
 * caller has to fill ConfigMsg_Text before showing the form, because it is read once during
 * construction.
 */
#include "maintenance/dxconfigmsg.h"

#include "forms/control_text.h"
#include "platform/str.h"
#include "shell/frmsplash.h"

QString ConfigMsg_Text;

namespace {
// Routes, Set_Timer and Kill_Timer have to use this same number, or the ticks never reach the
// handler.
constexpr int Countdown_Timer = 1001;
constexpr int Countdown_Seconds = 15;

constexpr Form_Def DXCONFIGMSG_Form{.form = "DXCONFIGMSG",
                                    .caption = "KORVEL Konfiguration",
                                    .place = {0, 0, 532, 124},
                                    .style = Window_Style::Sizable | Window_Style::Centre,
                                    .section = "",
                                    .background = System_Button_Face};

constexpr Control_Look Countdown{.font = "MS Sans Serif,-13,0,0,0,700,0,0,0,0,1,2,1,34",
                                 .text_colour = System_Window_Text,
                                 .back_colour = System_Button_Face};
constexpr Control_Look Message_Text_Look{.font = "MS Sans Serif,-19,0,0,0,700,0,0,0,0,1,2,1,34",
                                         .text_colour = RGB(255, 255, 0),
                                         .back_colour = RGB(0, 128, 64)};

// clang-format off
constexpr Control_Def DXCONFIGMSG_Controls[] = {
    {1001, "lblCountdown", Kind::Label, "", {224, 56, 284, 23}, {.style = Style::Centre | Style::Sunken | Style::No_Key, .look = Countdown}},
    {1002, "txtMessage", Kind::Multi_Edit, "", {8, 8, 504, 43}, {.style = Style::Centre, .look = Message_Text_Look}},
};
// clang-format on
} // namespace

const Route<DXCONFIGMSG> DXCONFIGMSG::Routes[] = {
    {Countdown_Timer, &DXCONFIGMSG::DXCONFIGMSG_TIMER1_WM_TIMER},
    // No close box: Alt+F4 and the like leave the countdown running.
    {Event::Close, &DXCONFIGMSG::Ignore_Close},
};

DXCONFIGMSG::DXCONFIGMSG(QWidget* owner) : Form(owner, DXCONFIGMSG_Form) {
    Build(this, DXCONFIGMSG_Controls, Routes);
    DXCONFIGMSG_WM_CREATE();
    Set_Timer(Countdown_Timer, 1000);
}

void DXCONFIGMSG::DXCONFIGMSG_WM_CREATE() {
    Splash_Counter = Countdown_Seconds;
    Set_Control_Text(Control("txtMessage"), ConfigMsg_Text);
}

// The counter starts at 15, so the first tick shows 14 and the fifteenth reaches 0 and closes the
// form after about 15 seconds. The number 15 itself is never shown.
void DXCONFIGMSG::DXCONFIGMSG_TIMER1_WM_TIMER() {
    Splash_Counter = Splash_Counter - 1;
    if (Splash_Counter <= 0) {
        // Stopped before the close, so that no further tick reaches a form that is going away.
        Kill_Timer(Countdown_Timer);
        Close_Form(this, 0);
        return;
    }
    // Replaces the caller's text, which therefore stands for about one second.
    Set_Control_Text(Control("txtMessage"), QStringLiteral("Rebooting KORVEL ..."));
    Set_Control_Text(Control("lblCountdown"),
                     QStringLiteral("Please wait!  ...") + Str(Splash_Counter));
}

qint32 DXCONFIGMSG_Show(QWidget* owner, qint32 /*modal*/, qint32 /*user_value*/) {
    return Show_Form(std::make_unique<DXCONFIGMSG>(owner));
}
