#include "forms/tab_strip.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QToolButton>
#include <QWheelEvent>

namespace {
// What the platform's tab control leaves on each side of a caption.
constexpr int Tab_Padding = 6;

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
    // The caption overlaps the style's own wider padding; it must not be shortened for that.
    setElideMode(Qt::ElideNone);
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

QSize Tab_Strip::tabSizeHint(int index) const {
    QSize size = QTabBar::tabSizeHint(index);
    size.setWidth(fontMetrics().size(Qt::TextShowMnemonic, tabText(index)).width() +
                  2 * Tab_Padding);
    return size;
}

// The strip is as tall as the tab control with its display area; the style would make the scroll
// buttons as tall, with their arrows hidden behind the pages.
void Tab_Strip::tabLayoutChange() {
    QTabBar::tabLayoutChange();
    const int row = count() > 0 ? tabRect(0).bottom() + 1 : 0;
    for (QToolButton* button : findChildren<QToolButton*>(Qt::FindDirectChildrenOnly))
        button->setGeometry(button->x(), 0, button->width(), row);
}
