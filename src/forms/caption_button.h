#pragma once

// The form's push button. A button whose height holds two lines of its font wraps its caption
// over them, centred both ways, as the platform's multi-line buttons do; any other button draws
// its caption on one line.

#include <QPushButton>

class Caption_Button : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;

    bool Wraps() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};
