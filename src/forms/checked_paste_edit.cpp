#include "forms/checked_paste_edit.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>

Checked_Paste_Edit::Checked_Paste_Edit(QWidget* parent) : QLineEdit(parent) {
    // The platform's edits take no drops.
    setAcceptDrops(false);
}

void Checked_Paste_Edit::Paste_Clipboard() {
    Paste_Text(QGuiApplication::clipboard()->text());
}

void Checked_Paste_Edit::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    // Known by its caption, in whatever language the edit's menu is shown.
    const QString paste = QLineEdit::tr("&Paste");
    for (QAction* action : menu->actions()) {
        if (action->text().section(QLatin1Char('\t'), 0, 0) == paste) {
            action->disconnect();
            connect(action, &QAction::triggered, this, &Checked_Paste_Edit::Paste_Clipboard);
        }
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void Checked_Paste_Edit::mouseReleaseEvent(QMouseEvent* event) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (event->button() == Qt::MiddleButton && clipboard->supportsSelection()) {
        if (!isReadOnly()) {
            deselect();
            Paste_Text(clipboard->text(QClipboard::Selection));
        }
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}
