/*
 * Fills drop-down lists and finds rows in them. The two adders note the selection before they
 * insert, since Qt selects the first item an empty list gets, and put -1 back afterwards;
 * Set_Combo_Items clears the list first and so ends without selection through them.
 */
#include "forms/combo_items.h"

#include <QComboBox>

void Add_Combo_Item(QComboBox* combo, const QString& text, qint32 data) {
    if (!combo)
        return;
    const int selected = combo->currentIndex();
    combo->addItem(text, data);
    if (selected == -1)
        combo->setCurrentIndex(-1);
}

void Add_Combo_Items(QComboBox* combo, const QStringList& texts) {
    if (!combo)
        return;
    const int selected = combo->currentIndex();
    combo->addItems(texts);
    if (selected == -1)
        combo->setCurrentIndex(-1);
}

void Set_Combo_Items(QComboBox* combo, const QStringList& texts) {
    if (!combo)
        return;
    combo->clear();
    Add_Combo_Items(combo, texts);
}

void Refill_Combo_Items(QComboBox* combo, const QStringList& texts) {
    if (!combo)
        return;
    const int kept = combo->currentIndex();
    combo->clear();
    combo->addItems(texts);
    // With row 4 kept and three new texts, 4 < 3 fails and nothing is selected. A kept -1 passes
    // the test and undoes Qt's choice of the first item.
    combo->setCurrentIndex(kept < combo->count() ? kept : -1);
}

int Find_Combo_Name(const QComboBox* combo, const QString& name, Name_Match match) {
    if (!combo || name.isEmpty())
        return -1;
    const int row = combo->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (row >= 0 || match == Name_Match::Exact)
        return row;
    return combo->findText(name, Qt::MatchFixedString);
}

qint32 Chosen_Or_Kept(const QComboBox* list, qint32 stored) {
    const int item = list->currentIndex();
    return item >= 0 ? item : stored;
}
