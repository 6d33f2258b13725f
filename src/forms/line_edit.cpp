#include "forms/line_edit.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>

#include <algorithm>
#include <limits>

namespace {
bool Is_Typed_Text(const QString& text) {
    return !text.isEmpty() &&
           std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() >= 0x20; });
}
} // namespace

Line_Edit::Line_Edit(QWidget* parent) : QLineEdit(parent) {
    // The platform's edits take no drops.
    setAcceptDrops(false);
}

void Line_Edit::Set_Typing_Limit(int characters) {
    limit_ = qMax(0, characters);
}

void Line_Edit::Set_Digits_Only(bool on) {
    digits_only_ = on;
}

void Line_Edit::Set_Upper_Case(bool on) {
    upper_case_ = on;
}

void Line_Edit::Set_Select_All_On_Focus(bool on) {
    select_all_ = on;
}

qsizetype Line_Edit::Room() const {
    if (limit_ == 0)
        return std::numeric_limits<qsizetype>::max();
    return qMax<qsizetype>(0, limit_ - (text().size() - selectedText().size()));
}

void Line_Edit::Paste() {
    if (isReadOnly())
        return;
    QString clip = QGuiApplication::clipboard()->text();
    if (upper_case_)
        clip = clip.toUpper();
    insert(clip.left(Room()));
}

void Line_Edit::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Paste)) {
        Paste();
        return;
    }
    const QString typed = event->text();
    if (isReadOnly() || !Is_Typed_Text(typed) ||
        (event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (digits_only_ &&
        !std::all_of(typed.cbegin(), typed.cend(), [](QChar c) { return c.isDigit(); }))
        return;
    if (typed.size() > Room())
        return;
    if (upper_case_ && typed != typed.toUpper()) {
        QKeyEvent upper(event->type(), event->key(), event->modifiers(), typed.toUpper(),
                        event->isAutoRepeat(), static_cast<quint16>(event->count()));
        QLineEdit::keyPressEvent(&upper);
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void Line_Edit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    if (select_all_)
        selectAll();
    else
        deselect();
}

void Line_Edit::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    // The standard paste would ignore the typing rules.
    for (QAction* action : menu->actions()) {
        if (action->text().section(QLatin1Char('\t'), 0, 0) == QLineEdit::tr("&Paste")) {
            action->disconnect();
            connect(action, &QAction::triggered, this, &Line_Edit::Paste);
        }
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}
