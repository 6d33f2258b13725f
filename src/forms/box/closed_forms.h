#pragma once

// Which windows are forms that Close_Form has closed: a mark of the form itself, as a closing
// control's is of the control. It lies below both the form, whose loop runs through the box gate,
// and the gate, which shows no box for a closed form.

class QWidget;

// form counts as closed from now on, for as long as it lives.
void Mark_Form_Closed(QWidget& form);
// True for a form that Close_Form has closed; false for any other window and for null.
bool Is_Closed_Form(const QWidget* window);
