#pragma once

// The control that closes its window when clicked (a form's "Schließen" or "Abbruch", as its routes
// declare it): the one input a box lets through to the window it is about to block.

class QWidget;

// From now on control closes its window when clicked.
void Mark_As_Close_Control(QWidget& control);
// Whether control, or a control it lies in, closes its window when clicked.
bool Closes_Window(const QWidget* control);
// A close control that the user can click now: shown and open.
bool Usable_Close_Control(const QWidget* control);
