#pragma once

// A list item chosen as the user chooses it: selected, then the list's activation, which a
// selection by program never raises.

#include <QComboBox>
#include <QtTest>

inline void User_Chooses(QComboBox* list, int item) {
    QVERIFY2(list->isEnabled(), qPrintable(list->objectName() + QStringLiteral(" is locked")));
    list->setCurrentIndex(item);
    emit list->activated(item);
}
