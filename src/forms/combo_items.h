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
