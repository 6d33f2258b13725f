/*
 * Keeps at most one status window for the dialling and reaches it through two guarded pointers,
 * one to the window and one to its label. Installing hands the modem window service three
 * callbacks in a fixed order: show, write a text, close. Showing closes the window before it
 * first, so both pointers refer to the newest window or are null.
 */
#include "maintenance/frmmodem.h"

#include "forms/colour.h"
#include "forms/control_text.h"
#include "link/modem_window.h"

QPointer<FRMMODEM> Modem_Window;
QPointer<QWidget> lblStatus;

namespace {
constexpr Form_Def FRMMODEM_Form{.form = "FRMMODEM",
                                 .caption = "Status   Modem Connection",
                                 .place = {2, 2, 762, 79},
                                 .style = Window_Style::Sizable | Window_Style::Topmost,
                                 .section = "",
                                 .background = System_Button_Face,
                                 .icon = "IMAGE_MODEM"};

constexpr Control_Look Modem_Status{.font = "Tahoma,-13,0,0,0,700,0,0,0,0,3,2,1,34",
                                    .text_colour = System_Window_Text,
                                    .back_colour = RGB(255, 255, 202)};

// clang-format off
constexpr Control_Def FRMMODEM_Controls[] = {
    {1000, "lblStatus", Kind::Label, "", {4, 4, 744, 28}, {.style = Style::Centre | Style::Border | Style::Sunken, .look = Modem_Status}},
};
// clang-format on

void Close_FRMMODEM() {
    // The pointer is null before the first show and after a close, so closing twice does nothing.
    if (!Modem_Window)
        return;
    Close_Form(Modem_Window, 0);
    // The object is only destroyed later by the event loop, so both pointers are cleared here;
    // otherwise a text could still go to the closed window.
    Modem_Window->deleteLater();
    Modem_Window = nullptr;
    lblStatus = nullptr;
}
} // namespace

// Without a close box the platform cannot close it either.
const Route<FRMMODEM> FRMMODEM::Routes[] = {{Event::Close, &FRMMODEM::Keep_Open}};

FRMMODEM::FRMMODEM() : Form(nullptr, FRMMODEM_Form) {
    Build(this, FRMMODEM_Controls, Routes);
}

void FRMMODEM_Show(QWidget* /*owner*/, qint32 /*modal*/, qint32 /*user_value*/) {
    Close_FRMMODEM();
    Modem_Window = new FRMMODEM;
    lblStatus = Modem_Window->Control("lblStatus");
    Modem_Window->show();
}

void Install_FRMMODEM() {
    Modem_Window_Service().exchange({
        [] { FRMMODEM_Show(nullptr, 0, 0); },
        [](const QString& text) {
            // A text that comes while no window is shown is dropped.
            if (lblStatus)
                Set_Control_Text(lblStatus, text);
        },
        Close_FRMMODEM,
    });
}
