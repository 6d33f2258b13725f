#include "forms/tab_strip.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

namespace {
// Marks the changes made while the user's event is handled.
class User_Scope {
public:
    explicit User_Scope(bool& flag) : flag_(flag) { flag_ = true; }
    ~User_Scope() { flag_ = false; }
    User_Scope(const User_Scope&) = delete;
    User_Scope& operator=(const User_Scope&) = delete;

private:
    bool& flag_;
};
} // namespace

Tab_Strip::Tab_Strip(QWidget* parent) : QTabBar(parent) {
    setDrawBase(false);
    connect(this, &QTabBar::currentChanged, this, [this](int index) {
        if (by_user_)
            emit selected(index);
    });
}

void Tab_Strip::mousePressEvent(QMouseEvent* event) {
    const User_Scope scope(by_user_);
    QTabBar::mousePressEvent(event);
}

void Tab_Strip::keyPressEvent(QKeyEvent* event) {
    const User_Scope scope(by_user_);
    QTabBar::keyPressEvent(event);
}

void Tab_Strip::wheelEvent(QWheelEvent* event) {
    const User_Scope scope(by_user_);
    QTabBar::wheelEvent(event);
}
