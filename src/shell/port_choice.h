#pragma once

// A window's list of the PC's ports: filled from Port_List, and refilled when the ports change
// while the window is open.

#include <QStringList>
#include <QtGlobal>

class QComboBox;

// A port number that no entry has: the list then shows none.
constexpr qint32 No_Port = -1;

// The trimmed names of Port_List's entries 0 to Port_List_Last, one row each.
QStringList Port_List_Names();

// The row of the first entry numbered so; -1 when none is.
int Port_List_Row(qint32 number);

// Rebuilds Port_List. When an entry from 1 on changed, the list (which held the entries before)
// gets the new names and goes on showing the port it showed while that is listed; a port that
// went, or none shown, gives way to the fallback port, else to none. A refill is no user's pick:
// the list's handler does not run. Returns false and leaves the list when nothing changed.
bool Refresh_Port_Choice(QComboBox* list, qint32 fallback);
