#pragma once

#include <QLineEdit>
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

// Where a mouse click puts the caret at a character position of the edit's text.
inline QPoint Point_At(QLineEdit* edit, int position) {
    const int y = edit->height() / 2;
    for (int x = 0; x < edit->width(); ++x)
        if (edit->cursorPositionAt(QPoint(x, y)) == position)
            return {x + 1, y};
    return {};
}
