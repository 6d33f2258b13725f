#pragma once

// Pasting into an edit each way a user does: "Einfügen" clicked in the edit's context menu,
// Shift+Insert, Ctrl+V, the middle button, and an input method committing its text.

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QtTest>

enum class Paste_Way { Menu, Shift_Insert, Ctrl_V, Middle_Button, Input_Method };
Q_DECLARE_METATYPE(Paste_Way)

inline const char* Way_Name(Paste_Way way) {
    switch (way) {
    case Paste_Way::Menu:
        return "menu";
    case Paste_Way::Shift_Insert:
        return "Shift+Insert";
    case Paste_Way::Ctrl_V:
        return "Ctrl+V";
    case Paste_Way::Middle_Button:
        return "middle button";
    case Paste_Way::Input_Method:
        return "input method";
    }
    return "";
}

// The paste entry of the menu as the user reads it, whatever the edit connected to it.
inline QAction* Paste_Action(QMenu* menu) {
    const QString caption = QLineEdit::tr("&Paste");
    for (QAction* action : menu->actions())
        if (action->text().section(QLatin1Char('\t'), 0, 0) == caption)
            return action;
    return nullptr;
}

// The edit's context menu, opened by a right click: the press, then the menu request that the
// window makes of it.
inline QMenu* Open_Context_Menu(QLineEdit* edit) {
    const QPoint at = edit->rect().center();
    QTest::mousePress(edit, Qt::RightButton, {}, at);
    QContextMenuEvent request(QContextMenuEvent::Mouse, at, edit->mapToGlobal(at));
    QApplication::sendEvent(edit, &request);
    for (QMenu* shown : edit->findChildren<QMenu*>())
        if (shown->isVisible())
            return shown;
    return nullptr;
}

// The paste entry's shortcut as the edit's menu names it; empty when it names none.
inline QString Named_Paste_Key(QLineEdit* edit) {
    QMenu* menu = Open_Context_Menu(edit);
    if (!menu)
        return {};
    const QAction* paste = Paste_Action(menu);
    const QString key = paste ? paste->text().section(QLatin1Char('\t'), 1) : QString();
    menu->close();
    return key;
}

// False when the menu's paste entry did not show or was greyed. The menu way drops the edit's
// selection while the menu is open, as some platforms do when a menu takes the focus. An input
// method commits to the edit that has the focus; the clipboard plays no part there.
[[nodiscard]] inline bool Paste_Into(QLineEdit* edit, const QString& clip, Paste_Way way) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    switch (way) {
    case Paste_Way::Shift_Insert:
        clipboard->setText(clip);
        QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
        return true;
    case Paste_Way::Ctrl_V:
        clipboard->setText(clip);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        return true;
    case Paste_Way::Middle_Button:
        clipboard->setText(clip, clipboard->supportsSelection() ? QClipboard::Selection
                                                                : QClipboard::Clipboard);
        QTest::mouseClick(edit, Qt::MiddleButton, {}, edit->rect().center());
        return true;
    case Paste_Way::Input_Method: {
        edit->setFocus();
        QInputMethodEvent commit;
        commit.setCommitString(clip);
        QApplication::sendEvent(edit, &commit);
        return true;
    }
    case Paste_Way::Menu:
        break;
    }
    clipboard->setText(clip);
    QMenu* menu = Open_Context_Menu(edit);
    QAction* paste = menu ? Paste_Action(menu) : nullptr;
    const bool offered = paste && paste->isEnabled();
    edit->deselect();
    if (offered)
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(paste).center());
    if (menu && menu->isVisible())
        menu->close();
    return offered;
}
