#pragma once

// A label or picture that reports clicks, as the platform's statics with click notification do.

#include <QLabel>

class Static_Control : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};
