#pragma once

// The points where the code under test lets window messages run (every Pump_Messages, the waits
// and stop tests built on it): counted, and at one chosen point the user's input is given there,
// as if the click or key had been waiting in the queue when the window dispatched.

#include "platform/services.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QtTest>

#include <functional>

class Dispatch_Points {
public:
    // at: the 1-based point where input runs once; 0 only counts.
    explicit Dispatch_Points(int at = 0, std::function<void()> input = {})
        : at_(at), input_(std::move(input)) {}

    int count = 0;
    bool given = false;

private:
    void Dispatch() {
        ++count;
        if (count == at_ && !given) {
            given = true;
            input_();
        }
        QCoreApplication::processEvents();
    }

    int at_;
    std::function<void()> input_;
    Scoped_Service<Pump_Fn> service_{Pump_Service(), [this] { Dispatch(); }};
};

// What is left in the queue after a run, run out.
inline void Settle() {
    for (int pass = 0; pass < 3; ++pass)
        QCoreApplication::processEvents();
}

// A click on a button as the user gives it; true when the user could press it (shown and open).
inline bool Click_If_Open(QPushButton* button) {
    const bool open = button->isVisible() && button->isEnabled();
    QTest::mouseClick(button, Qt::LeftButton);
    return open;
}

// Queues input once, right after the first dispatch at which ready() holds has run: it waits for
// the next dispatch, as a click the user gave just after the window had dispatched.
class After_Dispatch {
public:
    After_Dispatch(std::function<bool()> ready, std::function<void()> input)
        : ready_(std::move(ready)), input_(std::move(input)) {}

    bool queued = false;

private:
    void Dispatch() {
        QCoreApplication::processEvents();
        if (!queued && ready_()) {
            queued = true;
            QMetaObject::invokeMethod(&context_, input_, Qt::QueuedConnection);
        }
    }

    std::function<bool()> ready_;
    std::function<void()> input_;
    QObject context_;
    Scoped_Service<Pump_Fn> service_{Pump_Service(), [this] { Dispatch(); }};
};
