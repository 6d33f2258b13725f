#pragma once

// The text of any control, as the platform's window text: the caption of a label, button or
// frame, the contents of an edit, the shown item of a list.

#include <QString>

class QWidget;

void Set_Control_Text(QWidget* control, const QString& text);
QString Control_Text(const QWidget* control);
