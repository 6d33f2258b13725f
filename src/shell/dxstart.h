#pragma once

// The main window: menu bar, background picture, ship picture and status line. The whole start-up
// of the program runs while it is created, before it is first shown; its loop is the program's
// outermost loop.

#include "forms/form.h"

#include <QPixmap>
#include <QPointer>
#include <QString>

class QMenuBar;

constexpr int Keep_Alive_Timer = 1002; // also the language timer after the command "Sprache"
constexpr int Language_Check_Timer = 1004;

class DXSTART : public Form {
    Q_OBJECT

public:
    // Runs the start-up; when that fails, the window is closed before it was ever shown.
    explicit DXSTART(QWidget* owner);
    ~DXSTART() override;

    // Timer 1002 every 60 s: the record-server keep-alive, or the language choice after the
    // command "Sprache"; timer 1004 once, 1 s after the start: the first-start language choice.
    void DXSTART_TIMER_1002();
    void DXSTART_TIMER_1004();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // F1 and the hidden key combination; true when the key was one of them.
    bool DXSTART_CUSTOM(const QKeyEvent& event);
    void Show_Status(const QString& text, Colour text_colour, Colour background);
    void Place_Controls();
    QRect Client_Rect() const;

    QPixmap background_;
    QMenuBar* menu_ = nullptr;

    static const Route<DXSTART> Routes[];
};

// The main window while it exists.
extern QPointer<Form> Main_Window;
// The main window's caption with the mode marks; the master-mode mark is appended to it.
extern QString Base_Title;

// Creates the main window, which runs the start-up, and runs its loop unless the start-up closed
// it. The window's closing value.
qint32 DXSTART_Show(QWidget* owner, qint32 modal, qint32 user_value);
