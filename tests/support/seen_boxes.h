#pragma once

// A calm user's eye on the program's boxes: a box is there to answer once it is on the screen and
// has been for longer than the time in which it takes no press as the user's (the platform's
// double-click interval after it was drawn), so that the answer counts once.

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPointer>
#include <QStyleHints>
#include <QWidget>
#include <QWindow>

class Seen_Boxes {
public:
    // True once box has been on the screen past its grace; each box once.
    bool To_Answer(QWidget* box) {
        if (!box || !box->isVisible() || !box->windowHandle() ||
            !box->windowHandle()->isExposed() || box == answered_)
            return false;
        if (box != seen_) {
            seen_ = box;
            since_.start();
        }
        if (since_.elapsed() <=
            QGuiApplication::styleHints()->mouseDoubleClickInterval() + Margin_Ms)
            return false;
        answered_ = box;
        return true;
    }

private:
    // Past the display's answer to the box's first paint, on a loaded machine too.
    static constexpr int Margin_Ms = 300;
    QPointer<QWidget> seen_;
    QPointer<QWidget> answered_;
    QElapsedTimer since_;
};
