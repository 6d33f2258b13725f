#pragma once

// The form's push button. A button whose height holds two lines of its font wraps its caption
// over them, centred both ways, as the platform's multi-line buttons do; any other button draws
// its caption on one line. Return or Enter presses the button that has the focus, as Space does
// and as the platform's dialogs do; with the focus elsewhere they reach the form as its command 1.
// Held down, each of them presses it once, however the display's repeats reach the program.

#include "forms/box/key_repeats.h"

#include <QPushButton>

#include <optional>

class Caption_Button : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;

    bool Wraps() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // A Space release that waits for the press after it, which tells a repeat's from the user's.
    struct Waiting_Release {
        int key;
        quint32 press_time; // of the press it waits for
        Qt::KeyboardModifiers modifiers;
        int turn; // of this button's waits: a later wait is not the earlier one's to end
    };

    // The waiting release was the user's: it clicks now. lost: the press it waited for cannot
    // come here any more and is no one else's either.
    void Give_Waiting_Release(bool lost);

    Key_Repeats repeats_;
    std::optional<Waiting_Release> waiting_;
    int waits_ = 0;
};
