#include "forms/tab_strip.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QProxyStyle>
#include <QWheelEvent>

namespace {
// What the platform's tab control leaves on each side of a caption.
constexpr int Tab_Padding = 6;

// The program's style with the platform's tab padding. The strip is as tall as the tab control
// with its display area; the style would make the scroll buttons as tall, their arrows hidden
// behind the pages.
class Tab_Strip_Style : public QProxyStyle {
public:
    Tab_Strip_Style() : QProxyStyle(QApplication::style()->name()) {}

    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        if (metric == PM_TabBarTabHSpace)
            return 2 * Tab_Padding;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

    QRect subElementRect(SubElement element, const QStyleOption* option,
                         const QWidget* widget) const override {
        QRect rect = QProxyStyle::subElementRect(element, option, widget);
        const auto* tabs = qobject_cast<const QTabBar*>(widget);
        if (tabs && tabs->count() > 0 &&
            (element == SE_TabBarScrollLeftButton || element == SE_TabBarScrollRightButton))
            rect.setHeight(tabs->tabRect(0).height());
        return rect;
    }
};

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
    auto* style = new Tab_Strip_Style;
    style->setParent(this);
    setStyle(style);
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
