/*
 * Creates the main window, runs the program's start-up inside the constructor and then serves
 * keys, painting, resizing and two timers. The menu, the labels and the two service callbacks are
 * set up before the start-up runs, so that it can already use them; the timers start only if the
 * window survived it. Other code reaches the status line and the ship picture through those
 * callbacks, which the destructor takes back. Client_Rect gives the area below the menu bar on
 * which both painting and layout are based.
 */
#include "shell/dxstart.h"

#include "forms/box/box_loop.h"
#include "forms/form_help.h"
#include "platform/services.h"
#include "shell/dxsprache.h"
#include "shell/main_menu.h"
#include "shell/menu_commands.h"
#include "shell/start_up.h"
#include "shell/status_line.h"

#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>

namespace {

constexpr int Keep_Alive_MSec = 60000;
constexpr int Language_Check_MSec = 1000;

// The client area below the menu bar that the controls were placed in.
constexpr QSize Client_Design(640, 420);
// Both places are relative to the area below the menu bar, not to the window; Place_Controls adds
// the offset.
constexpr Geometry Ship_Place{428, 184, 200, 169};
constexpr Geometry Status_Place{0, 396, 640, 24};

constexpr Form_Def DXSTART_Form{.form = "DXSTART",
                                .caption = "KORVEL-Zentaro",
                                .place = {0, 0, 646, 473},
                                .style = Window_Style::Close_Box | Window_Style::Minimize_Box |
                                         Window_Style::Sizable,
                                .section = ""};

constexpr Control_Look Status_Line_Look{.font = "Segoe UI,-13,0,0,0,700",
                                        .text_colour = System_Window_Text};

// clang-format off
constexpr Control_Def DXSTART_Controls[] = {
    {1000, "Ship_Picture", Kind::Picture, "", Ship_Place, {.style = Style::Hidden}},
    {1002, "Status_Line", Kind::Label, "", Status_Place, {.style = Style::Centre | Style::No_Key, .look = Status_Line_Look}},
};
// clang-format on

// The hidden key combination that offers the master-mode item.
constexpr int Master_Key = Qt::Key_F12;
constexpr Qt::KeyboardModifiers Master_Modifiers =
    Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier;

} // namespace

// A QPointer turns null by itself when the window is destroyed, so users test it before each use.
QPointer<Form> Main_Window;
QString Base_Title;

const Route<DXSTART> DXSTART::Routes[] = {
    {Keep_Alive_Timer, &DXSTART::DXSTART_TIMER_1002},
    {Language_Check_Timer, &DXSTART::DXSTART_TIMER_1004},
};

DXSTART::DXSTART(QWidget* owner)
    : Form(owner, DXSTART_Form), background_(QStringLiteral(":/IMAGE_STRAND_480_640")) {
    // Set before the start-up runs, because Main_Menu_Item finds the menu bar through Main_Window.
    Main_Window = this;
    setWindowIcon(QIcon(QStringLiteral(":/IMAGE_KONSTRUKTION")));
    menu_ = Create_Main_Menu(this);
    // The menu's height is added on top, so that the area below it keeps the 420 pixels the
    // controls were designed for.
    resize(Client_Design.width(), Client_Design.height() + menu_->sizeHint().height());
    Build(this, DXSTART_Controls, Routes);
    Control<QLabel>("Ship_Picture")->setPixmap(QPixmap(QStringLiteral(":/IMAGE_SCHIFF")));
    Place_Controls();
    // The callbacks capture this, so they must not outlive the window; the destructor replaces
    // them with empty ones.
    Status_Line_Service().exchange(
        [this](const QString& text, Colour text_colour, Colour background) {
            Show_Status(text, text_colour, background);
        });
    Ship_Picture_Service().exchange(
        [this](bool visible) { Control<QLabel>("Ship_Picture")->setVisible(visible); });

    DXSTART_WM_CREATE(this, 0);

    // The start-up may have closed the window; then no timer is started on it.
    if (Form_Exists(this)) {
        Set_Timer(Keep_Alive_Timer, Keep_Alive_MSec);
        Set_Timer(Language_Check_Timer, Language_Check_MSec);
    }
}

DXSTART::~DXSTART() {
    Status_Line_Service().exchange({});
    Ship_Picture_Service().exchange({});
}

// The main window's timers are the program's own steps: what they ask, the user did not open.
void DXSTART::DXSTART_TIMER_1002() {
    const Program_Step own_step;
    // True after the command "Sprache", which reuses this timer; the first-start choice comes
    // through timer 1004 instead.
    if (Language_Timer_Id == Keep_Alive_Timer)
        Check_Language_Restart(this, Language_Timer_Id);
    Ping_TTDS_Server(this, Keep_Alive_Timer);
}

void DXSTART::DXSTART_TIMER_1004() {
    const Program_Step own_step;
    // Check_Language_Restart stops the timer it is given, which makes this one fire just once.
    Check_Language_Restart(this, Language_Check_Timer);
}

bool DXSTART::DXSTART_CUSTOM(const QKeyEvent& event) {
    if (event.key() == Qt::Key_F1 && event.modifiers() == Qt::NoModifier) {
        Show_Help(Help_File, 0);
        return true;
    }
    // The modifiers must match exactly: Ctrl+Alt+F12 without Shift is passed on like any other
    // key.
    if (event.key() == Master_Key && event.modifiers() == Master_Modifiers) {
        Show_mnuMasterModus();
        return true;
    }
    return false;
}

void DXSTART::keyPressEvent(QKeyEvent* event) {
    if (!DXSTART_CUSTOM(*event))
        Form::keyPressEvent(event);
}

void DXSTART::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The pixmap is stretched to the whole area below the menu, whatever the window's proportions.
    painter.drawPixmap(Client_Rect(), background_);
}

void DXSTART::resizeEvent(QResizeEvent* event) {
    Form::resizeEvent(event);
    Place_Controls();
}

QRect DXSTART::Client_Rect() const {
    const int top = menu_ ? menu_->height() : 0;
    return QRect(0, top, width(), height() - top);
}

// The ship keeps its place and size; the status line keeps its side distances and moves and
// grows with the height.
void DXSTART::Place_Controls() {
    // A resize may arrive before the constructor has stored the menu bar.
    if (!menu_)
        return;
    // The menu comes first, since Client_Rect reads its current height.
    menu_->setGeometry(0, 0, width(), menu_->sizeHint().height());
    const QRect client = Client_Rect();
    if (auto* ship = Control<QLabel>("Ship_Picture"))
        ship->setGeometry(client.x() + Ship_Place.x, client.y() + Ship_Place.y, Ship_Place.width,
                          Ship_Place.height);
    if (auto* status = Control<QLabel>("Status_Line")) {
        // Both edges are scaled and the height is their difference. With a client height of 630
        // the scale is 1.5, so the line runs from 594 to 630 and is 36 high; its lower edge stays
        // on the window's bottom.
        const double scale = double(client.height()) / Client_Design.height();
        const int top = qRound(Status_Place.y * scale);
        const int bottom = qRound((Status_Place.y + Status_Place.height) * scale);
        // 0 with the present design, where the line spans all 640 pixels.
        const int right_gap = Client_Design.width() - (Status_Place.x + Status_Place.width);
        status->setGeometry(Status_Place.x, client.top() + top,
                            client.width() - Status_Place.x - right_gap, bottom - top);
    }
}

void DXSTART::Show_Status(const QString& text, Colour text_colour, Colour background) {
    auto* status = Control<QLabel>("Status_Line");
    status->setText(text);
    Set_Control_Colours(status, text_colour, background);
}

qint32 DXSTART_Show(QWidget* owner, qint32, qint32) {
    return Show_Form(std::make_unique<DXSTART>(owner));
}
