#pragma once

#include <QString>
#include <QWidget>
#include <QtTest>

// Typing, one key each: characters beyond ASCII, which QTest::keyClicks refuses, arrive with
// their text only, as a keyboard layout with umlauts sends them.
inline void Type_Text(QWidget* target, const QString& text) {
    for (const QChar character : text) {
        if (character.unicode() < 0x80)
            QTest::keyClick(target, char(character.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(character),
                                Qt::NoModifier);
    }
}
