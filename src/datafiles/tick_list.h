#pragma once

// The export's check list: a plain list whose items carry a 32-bit tick value (0 = not ticked,
// its complement when toggled) and are drawn with a check box column in front of the text.
// Toggling is the window's own work: the list itself never changes a tick.

#include <QListWidget>
#include <QRect>

// The item data that holds the tick value.
inline constexpr int Tick_Role = Qt::UserRole;
// The check box column, from the item's left edge.
inline constexpr int Tick_Box_Left = 2;
inline constexpr int Tick_Box_Right = 15;

qint32 Tick_Value(const QListWidgetItem* item);
void Toggle_Tick(QListWidgetItem* item);

// Sets the drawing and the fixed item height on the list.
void Make_Tick_List(QListWidget* list);
