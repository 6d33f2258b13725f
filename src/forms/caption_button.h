#pragma once

// The form's push button. A button whose height holds two lines of its font wraps its caption
// over them, centred both ways, as the platform's multi-line buttons do; any other button draws
// its caption on one line. Return or Enter presses the button that has the focus, as Space does
// and as the platform's dialogs do; with the focus elsewhere they reach the form as its command 1.
// Held down, each of them presses it once, however the display's repeats reach the program.

#include "forms/box/key_repeats.h"

#include <QPushButton>

class Caption_Button : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;

    bool Wraps() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    Key_Repeats repeats_;
    bool space_release_waits_ = false;
};
