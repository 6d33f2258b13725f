#pragma once

// Pasting into an edit the three ways a user does: "Einfügen" of the edit's context menu,
// Shift+Insert and Ctrl+V.

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QtTest>

enum class Paste_Way { Menu, Shift_Insert, Ctrl_V };
Q_DECLARE_METATYPE(Paste_Way)

// The paste entry of the menu as the user reads it, whatever the edit connected to it.
inline QAction* Paste_Action(QMenu* menu) {
    const QString caption = QLineEdit::tr("&Paste");
    for (QAction* action : menu->actions())
        if (action->text().section(QLatin1Char('\t'), 0, 0) == caption)
            return action;
    return nullptr;
}

// False when the menu or its paste entry did not show.
[[nodiscard]] inline bool Paste_Into(QLineEdit* edit, const QString& clip, Paste_Way way) {
    QGuiApplication::clipboard()->setText(clip);
    switch (way) {
    case Paste_Way::Shift_Insert:
        QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
        return true;
    case Paste_Way::Ctrl_V:
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        return true;
    case Paste_Way::Menu:
        break;
    }
    const QPoint at = edit->rect().center();
    QContextMenuEvent open(QContextMenuEvent::Mouse, at, edit->mapToGlobal(at));
    QApplication::sendEvent(edit, &open);
    QMenu* menu = nullptr;
    for (QMenu* shown : edit->findChildren<QMenu*>())
        if (shown->isVisible())
            menu = shown;
    QAction* paste = menu ? Paste_Action(menu) : nullptr;
    if (!paste || !paste->isEnabled())
        return false;
    paste->trigger();
    menu->close();
    return true;
}
