#pragma once

// Filling a drop-down list by program. A list made without selection keeps none while it is
// filled (Qt would select the first item it gets); adding items raises no Sel_Change.

#include <QString>
#include <QStringList>
#include <QtGlobal>

class QComboBox;

void Add_Combo_Item(QComboBox* combo, const QString& text, qint32 data = 0);
// The same for a whole list at once, as long lists are filled.
void Add_Combo_Items(QComboBox* combo, const QStringList& texts);

// Replaces every item; none is selected.
void Set_Combo_Items(QComboBox* combo, const QStringList& texts);

// Replaces every item and keeps the selected row where the new list still has it; no item data.
void Refill_Combo_Items(QComboBox* combo, const QStringList& texts);

// How a name is looked up in a list. Exact: only the item with exactly that text, since an item
// that differs in letter case names another record. Any_Case: that item first, else the first
// item that differs in letter case only.
enum class Name_Match { Exact, Any_Case };
// The row of the name; -1 for none and for an empty name.
int Find_Combo_Name(const QComboBox* combo, const QString& name, Name_Match match);

// The selected row, or stored when the list shows none.
qint32 Chosen_Or_Kept(const QComboBox* list, qint32 stored);
