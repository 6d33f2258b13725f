#pragma once

// The base of a tab page: a child widget of its host window, created hidden; the host shows it.

#include "forms/control_host.h"

#include <QWidget>

class Page : public QWidget, public Control_Host {
    Q_OBJECT

public:
    Page(QWidget* host, const Form_Def& def);

protected:
    // F1 opens the page's help context, then goes on to the host, which opens its own.
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
};
