/*
 * Sets and reads the text of a widget by trying one widget type after another with qobject_cast. A
 * null widget fails every cast and the window test, so setting does nothing and reading gives an
 * empty string. The first type that matches decides.
 */
#include "forms/control_text.h"

#include "forms/numeric_input/vevedarozoz.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

// A drop-down list inside a form has no branch here and stays as it is, while Control_Text does
// read its shown item.
void Set_Control_Text(QWidget* control, const QString& text) {
    if (auto* field = qobject_cast<VEVEDAROZOZ*>(control))
        field->Set_Text(text);
    else if (auto* label = qobject_cast<QLabel*>(control))
        label->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(control))
        button->setText(text);
    else if (auto* frame = qobject_cast<QGroupBox*>(control))
        frame->setTitle(text);
    else if (auto* edit = qobject_cast<QLineEdit*>(control))
        edit->setText(text);
    else if (auto* multi = qobject_cast<QPlainTextEdit*>(control))
        multi->setPlainText(text);
    else if (control && control->isWindow())
        control->setWindowTitle(text);
}

QString Control_Text(const QWidget* control) {
    if (const auto* field = qobject_cast<const VEVEDAROZOZ*>(control))
        return field->Text();
    if (const auto* label = qobject_cast<const QLabel*>(control))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(control))
        return button->text();
    if (const auto* frame = qobject_cast<const QGroupBox*>(control))
        return frame->title();
    if (const auto* edit = qobject_cast<const QLineEdit*>(control))
        return edit->text();
    if (const auto* multi = qobject_cast<const QPlainTextEdit*>(control))
        return multi->toPlainText();
    if (const auto* combo = qobject_cast<const QComboBox*>(control))
        return combo->currentText();
    // Tested last because isWindow holds for a widget without a parent: a label standing alone
    // still gives its own text, not a window title.
    if (control && control->isWindow())
        return control->windowTitle();
    return {};
}
