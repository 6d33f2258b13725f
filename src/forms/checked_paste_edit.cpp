#include "forms/checked_paste_edit.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>

namespace {
// Known by its caption, in whatever language the edit's menu is shown.
QAction* Paste_Action(const QMenu& menu) {
    const QString caption = QLineEdit::tr("&Paste");
    for (QAction* action : menu.actions())
        if (action->text().section(QLatin1Char('\t'), 0, 0) == caption)
            return action;
    return nullptr;
}

// The selection clipboard where the platform keeps one; elsewhere the button pastes as the keys do.
QClipboard::Mode Middle_Button_Source() {
    return QGuiApplication::clipboard()->supportsSelection() ? QClipboard::Selection
                                                             : QClipboard::Clipboard;
}
} // namespace

Checked_Paste_Edit::Checked_Paste_Edit(QWidget* parent) : QLineEdit(parent) {
    // The platform's edits take no drops.
    setAcceptDrops(false);
}

Edit_State Checked_Paste_Edit::State() const {
    if (hasSelectedText())
        return {text(), selectionStart(), selectionEnd()};
    return {text(), cursorPosition(), cursorPosition()};
}

void Checked_Paste_Edit::Apply(const Edit_State& state) {
    if (state.text != text()) {
        selectAll();
        insert(state.text);
    }
    const Edit_State placed = With_Caret(State(), state.start, state.end);
    if (placed.start == placed.end)
        setCursorPosition(placed.start);
    else
        setSelection(placed.start, placed.end - placed.start);
}

std::optional<Edit_State> Checked_Paste_Edit::Result(const Edit_State& at,
                                                     QClipboard::Mode mode) const {
    // A job may have disabled the edit while its menu was open.
    if (isReadOnly() || !isEnabled())
        return std::nullopt;
    return Paste_Result(at, QGuiApplication::clipboard()->text(mode));
}

void Checked_Paste_Edit::Paste_Over(const Edit_State& at, QClipboard::Mode mode) {
    if (const std::optional<Edit_State> result = Result(at, mode))
        Apply(*result);
}

void Checked_Paste_Edit::Paste(QClipboard::Mode mode) {
    Paste_Over(State(), mode);
}

void Checked_Paste_Edit::contextMenuEvent(QContextMenuEvent* event) {
    // Opening the menu may cost the edit its focus and selection on some platforms: the paste
    // goes over what the user saw selected.
    const Edit_State at = State();
    QMenu* menu = createStandardContextMenu();
    if (QAction* paste = Paste_Action(*menu)) {
        paste->disconnect();
        if (!Pastes_With_Ctrl_V())
            paste->setText(paste->text().section(QLatin1Char('\t'), 0, 0));
        paste->setEnabled(Result(at, QClipboard::Clipboard).has_value());
        connect(paste, &QAction::triggered, this,
                [this, at] { Paste_Over(at, QClipboard::Clipboard); });
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

// The middle button pastes over the selection as the menu and the keys do, so its press leaves
// the caret where it is.
void Checked_Paste_Edit::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton) {
        event->accept();
        return;
    }
    QLineEdit::mousePressEvent(event);
}

void Checked_Paste_Edit::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton) {
        // Let go elsewhere: the click is taken back.
        if (rect().contains(event->position().toPoint()))
            Paste(Middle_Button_Source());
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}
