#pragma once

// Makes one control from its table row: the widget of its kind with its name, identifier, row
// index, place, font, caption, colours and style. Option groups, resize rules and language texts
// belong to the form (Form_Core), not to a single control.

class QWidget;
struct Control_Def;

QWidget* Make_Control(const Control_Def& def, QWidget* parent);

// The identifier and row index a control was made with; -1 and 0 for other widgets.
int Control_Id(const QWidget* control);
int Control_Index(const QWidget* control);
