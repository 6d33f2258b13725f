#pragma once

// The tab strip of a form. selected() is raised only when the user changes the tab; a change by
// program raises nothing, as with the platform's tab control. Tabs are padded as the platform pads
// them, so that a strip drawn for its face holds them all; when they do not fit, the scroll
// buttons stand in the row of tabs, not over the pages.

#include <QTabBar>

class Tab_Strip : public QTabBar {
    Q_OBJECT
public:
    explicit Tab_Strip(QWidget* parent = nullptr);

signals:
    void selected(int index);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    bool by_user_ = false;
};
