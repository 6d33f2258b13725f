#pragma once

// The input the user gives a window while one of its actions runs, kept for it until the action
// has ended: his keys, and among them his left clicks into the window. A click into a field (an
// edit, a drop-down list) moved him there: given back, it moves the focus there as the click would
// have, and the keys after it go to that field. A click on anything else did nothing, as it does
// during the action: the keys after it were not meant for the control he left, and are dropped.

#include "forms/box/typed_keys.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <cstddef>
#include <vector>

class QMouseEvent;

class Typed_Meanwhile : public QObject {
public:
    explicit Typed_Meanwhile(const QWidget* window);
    ~Typed_Meanwhile() override;
    Typed_Meanwhile(const Typed_Meanwhile&) = delete;
    Typed_Meanwhile& operator=(const Typed_Meanwhile&) = delete;

    // The kept input to window, as the window system gives it, so that each key reaches the
    // control that has the focus then; none once a box or form was asked or the link was opened.
    void Give(QWidget& window);

protected:
    bool eventFilter(QObject* target, QEvent* event) override;

private:
    struct Click {
        std::size_t after_keys;    // how many of the kept keys came before it
        QPointer<QWidget> field;   // the field it moved to; null for anything else
        QPointer<QWidget> pressed; // the widget under the pointer
        QPoint at;                 // in pressed
        Qt::KeyboardModifiers modifiers;
        quint64 time;
    };

    void Asked(const QWidget& dialog);
    void Clicked(const QMouseEvent& press);
    static bool Takes(const Click& click, const QWidget& window);
    static void Replay(const Click& click);

    const QWidget* window_;
    Typed_Keys keys_;
    std::vector<Click> clicks_;
    bool asked_ = false;  // a box or a form showed
    bool linked_ = false; // a job held the link
};
