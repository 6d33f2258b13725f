#pragma once

// Makes one control from its table row: the widget of its kind with its name, place, font,
// caption, colours and style. Its identifier and row index, option groups, resize rules and
// language texts belong to the form (Form_Core), not to a single control.

class QWidget;
struct Control_Def;

QWidget* Make_Control(const Control_Def& def, QWidget* parent);
