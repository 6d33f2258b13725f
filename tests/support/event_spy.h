#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include <functional>
#include <utility>

// While it lives, calls seen for every event of the type, whatever object it is for.
class Event_Spy : public QObject {
public:
    Event_Spy(QEvent::Type type, std::function<void(QObject*)> seen)
        : type_(type), seen_(std::move(seen)) {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* target, QEvent* event) override {
        if (event->type() == type_)
            seen_(target);
        return false;
    }

private:
    QEvent::Type type_;
    std::function<void(QObject*)> seen_;
};
