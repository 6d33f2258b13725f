#include "forms/checked_paste_edit.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QValidator>

namespace {
constexpr QLatin1Char Shortcut_Gap('\t');

QString Caption(const QAction& action) {
    return action.text().section(Shortcut_Gap, 0, 0);
}

// Known by its caption, in whatever language the edit's menu is shown.
QAction* Action(const QMenu& menu, const QString& caption) {
    for (QAction* action : menu.actions())
        if (Caption(*action) == caption)
            return action;
    return nullptr;
}

bool Fits_Validator(const QValidator* validator, const Edit_State& state) {
    if (!validator)
        return true;
    QString text = state.text;
    int caret = state.end;
    return validator->validate(text, caret) != QValidator::Invalid && text == state.text;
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

std::optional<Edit_State> Checked_Paste_Edit::Paste_Rule(const Edit_State& at,
                                                         QStringView text) const {
    return Replace_Range(at, at.start, at.end, text);
}

std::optional<Edit_State> Checked_Paste_Edit::Paste_Result_Of(const Edit_State& at,
                                                              QStringView clip) const {
    // A job may have disabled the edit while its menu was open.
    if (isReadOnly() || !isEnabled())
        return std::nullopt;
    const std::optional<QString> text = Pasted_Text(clip);
    if (!text)
        return std::nullopt;
    std::optional<Edit_State> result = Paste_Rule(at, *text);
    if (!result || result->text.size() > maxLength() || !Fits_Validator(validator(), *result))
        return std::nullopt;
    return result;
}

void Checked_Paste_Edit::Paste_Over(const Edit_State& at, QClipboard::Mode mode) {
    if (const std::optional<Edit_State> result =
            Paste_Result_Of(at, QGuiApplication::clipboard()->text(mode)))
        Apply(*result);
}

void Checked_Paste_Edit::Paste(QClipboard::Mode mode) {
    Paste_Over(State(), mode);
}

void Checked_Paste_Edit::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Paste)) {
        Paste();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void Checked_Paste_Edit::contextMenuEvent(QContextMenuEvent* event) {
    // Opening the menu may cost the edit its focus and selection on some platforms: the paste
    // goes over what the user saw selected.
    const Edit_State at = State();
    QMenu* menu = createStandardContextMenu();
    if (!Takes_Edit_Keys()) {
        const QString select_all = QLineEdit::tr("Select All");
        for (QAction* action : menu->actions())
            if (Caption(*action) != select_all)
                action->setText(Caption(*action));
    }
    if (QAction* paste = Action(*menu, QLineEdit::tr("&Paste"))) {
        paste->disconnect();
        paste->setEnabled(
            Paste_Result_Of(at, QGuiApplication::clipboard()->text(QClipboard::Clipboard))
                .has_value());
        connect(paste, &QAction::triggered, this,
                [this, at] { Paste_Over(at, QClipboard::Clipboard); });
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

// Where the platform keeps a selection clipboard, the middle button pastes it over the selection
// as the menu and the keys do, so its press leaves the caret where it is. Where it keeps none,
// the platform's edits ignore the button: a wheel click changes no value.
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
        if (QGuiApplication::clipboard()->supportsSelection() &&
            rect().contains(event->position().toPoint()))
            Paste(QClipboard::Selection);
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}
