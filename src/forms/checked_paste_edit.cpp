#include "forms/checked_paste_edit.h"

#include "forms/typed_character.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QValidator>

#include <algorithm>
#include <utility>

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

// Keys the dialog manager keeps for itself: a typing rule never sees them.
bool Is_Dialog_Key(int key) {
    return key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Return ||
           key == Qt::Key_Enter || key == Qt::Key_Escape;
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

void Checked_Paste_Edit::Set_Key_Rule(Key_Rule rule) {
    key_rule_ = std::move(rule);
}

std::optional<QString> Checked_Paste_Edit::Own_Typing(const Edit_State& /*at*/,
                                                      QStringView text) const {
    return text.toString();
}

std::optional<Edit_State> Checked_Paste_Edit::Paste_Rule(const Edit_State& at,
                                                         QStringView text) const {
    const std::optional<QString> typed = Own_Typing(at, text);
    if (!typed)
        return std::nullopt;
    return Replace_Range(at, at.start, at.end, *typed);
}

std::optional<Edit_State> Checked_Paste_Edit::Own_Result(const Edit_State& at,
                                                         QStringView text) const {
    if (text.isEmpty() || std::any_of(text.cbegin(), text.cend(), Is_Control_Character))
        return std::nullopt;
    const std::optional<Edit_State> after = Paste_Rule(at, text);
    if (!after || after->text.size() > maxLength() || !Fits_Validator(validator(), *after))
        return std::nullopt;
    return after;
}

std::optional<Edit_State> Checked_Paste_Edit::Put_In_Result(const Edit_State& at,
                                                            QStringView text) const {
    // A job may have disabled the edit while its menu was open.
    if (isReadOnly() || !isEnabled())
        return std::nullopt;
    const std::optional<Edit_State> after = Own_Result(at, text);
    if (!after || (key_rule_ &&
                   key_rule_({at, text.toString(), *after}).verdict != Key_Outcome::Verdict::Take))
        return std::nullopt;
    return after;
}

std::optional<Edit_State> Checked_Paste_Edit::Paste_Result_Of(const Edit_State& at,
                                                              QStringView clip) const {
    const std::optional<QString> text = Pasted_Text(clip);
    if (!text)
        return std::nullopt;
    return Put_In_Result(at, *text);
}

void Checked_Paste_Edit::Paste_Over(const Edit_State& at, QClipboard::Mode mode) {
    if (const std::optional<Edit_State> after =
            Paste_Result_Of(at, QGuiApplication::clipboard()->text(mode)))
        Apply(*after);
}

void Checked_Paste_Edit::Paste(QClipboard::Mode mode) {
    Paste_Over(State(), mode);
}

bool Checked_Paste_Edit::event(QEvent* event) {
    if (event->type() == QEvent::KeyPress && key_rule_ &&
        Key_By_Rule(static_cast<QKeyEvent*>(event)))
        return true;
    return QLineEdit::event(event);
}

// A selection is no typed text: Ctrl+A selects in every edit. Keys that type nothing (arrows,
// Home) and the keys that only remove characters are the edit's own.
bool Checked_Paste_Edit::Key_By_Rule(QKeyEvent* event) {
    if (isReadOnly() || Is_Dialog_Key(event->key()) || event->matches(QKeySequence::SelectAll) ||
        Removes_Only(*event))
        return false;
    if (Inserts_Text(*event)) {
        event->accept();
        Type_By_Rule(event->text());
        return true;
    }
    // Ctrl+Z, X, C and V type a control character, which a rule refuses: they do nothing.
    const QChar c = Typed_Character(*event);
    if (c.isNull() || !Is_Control_Character(c))
        return false;
    event->accept();
    return true;
}

void Checked_Paste_Edit::Type_By_Rule(const QString& text) {
    const Edit_State at = State();
    const std::optional<Edit_State> after = Own_Result(at, text);
    if (!after)
        return;
    const Key_Outcome outcome = key_rule_({at, text, *after});
    if (outcome.verdict == Key_Outcome::Verdict::Take)
        Apply(*after);
    else if (outcome.verdict == Key_Outcome::Verdict::Show)
        Apply(With_Caret({outcome.shown}, static_cast<int>(outcome.shown.size())));
}

void Checked_Paste_Edit::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Paste)) {
        Paste();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

// An input method's text goes in as a paste does; what it is still composing is its own.
void Checked_Paste_Edit::inputMethodEvent(QInputMethodEvent* event) {
    const QString commit = event->commitString();
    if (commit.isEmpty()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent composing_ends;
    QLineEdit::inputMethodEvent(&composing_ends);
    Edit_State at = State();
    if (event->replacementLength() > 0) {
        const int from = at.start + event->replacementStart();
        at = With_Caret(at, from, from + event->replacementLength());
    }
    if (const std::optional<Edit_State> after = Put_In_Result(at, commit))
        Apply(*after);
    QInputMethodEvent composing(event->preeditString(), event->attributes());
    QLineEdit::inputMethodEvent(&composing);
    event->accept();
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
