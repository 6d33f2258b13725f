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
