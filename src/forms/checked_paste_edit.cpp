#include "forms/checked_paste_edit.h"

#include "forms/typed_character.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFocusEvent>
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

void Checked_Paste_Edit::Set_Input_Method_Off(bool off) {
    input_method_off_ = off;
    setAttribute(Qt::WA_InputMethodEnabled, !off && !isReadOnly());
}

// The attribute alone does not close the edit: asked, the toolkit's edit answers anyway, the
// password included.
bool Checked_Paste_Edit::Takes_Input_Method() const {
    return !input_method_off_ && echoMode() == QLineEdit::Normal &&
           testAttribute(Qt::WA_InputMethodEnabled);
}

QVariant Checked_Paste_Edit::inputMethodQuery(Qt::InputMethodQuery query, QVariant argument) const {
    if (!Takes_Input_Method())
        return query == Qt::ImEnabled ? QVariant(false) : QVariant();
    return QLineEdit::inputMethodQuery(query, std::move(argument));
}

QVariant Checked_Paste_Edit::inputMethodQuery(Qt::InputMethodQuery query) const {
    return inputMethodQuery(query, QVariant());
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
    Select(placed, placed.end);
}

void Checked_Paste_Edit::Put(const Edit_State& at, const Edit_State& after) {
    const QStringView before(at.text);
    const qsizetype put_in = after.text.size() - (at.text.size() - (at.end - at.start));
    if (text() != at.text || put_in < 0 || !after.text.startsWith(before.left(at.start)) ||
        !after.text.endsWith(before.mid(at.end))) {
        Apply(after);
        return;
    }
    if (State() != at)
        Select(at, at.end);
    insert(after.text.mid(at.start, put_in));
    if (State() != after)
        Apply(after);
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
        Put(at, *after);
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
    // A closed edit's keys go to the toolkit, which drops them before the edit sees them.
    if (Closed() || Is_Dialog_Key(event->key()) || event->matches(QKeySequence::SelectAll) ||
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
        Put(at, *after);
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
    if (event->matches(QKeySequence::Redo))
        Drop_Selection_Before_Start();
}

// Redo of a selection removed with the caret at its start leaves the toolkit's edit holding a
// selection that starts before the text, which its next key or removal would take from the
// wrong place: the caret alone is what the user left.
void Checked_Paste_Edit::Drop_Selection_Before_Start() {
    if (hasSelectedText() && selectionStart() < 0)
        deselect();
}

// An input method's text goes in as a paste does; what it is still composing is its own.
void Checked_Paste_Edit::inputMethodEvent(QInputMethodEvent* event) {
    if (Closed() || !Takes_Input_Method()) {
        event->ignore();
        return;
    }
    if (event->commitString().isEmpty()) {
        Compose(*event);
        return;
    }
    const std::optional<Composed_Over> over = Still_Composed_Over();
    QInputMethodEvent composing_ends;
    QLineEdit::inputMethodEvent(&composing_ends);
    if (over)
        Select(over->at, over->caret);
    composed_over_.reset();
    Commit(*event);
    QInputMethodEvent composing(event->preeditString(), event->attributes());
    Compose(composing);
    event->accept();
}

// The toolkit's edit removes the selected text as a composition begins, before anything is
// committed, so that a commit the rules refuse would leave it removed. The selected text therefore
// stays, the composition shown in front of it, and the selection comes back for the commit to
// replace, or as it was where the composition is given up.
void Checked_Paste_Edit::Compose(QInputMethodEvent& event) {
    const bool begins =
        !event.preeditString().isEmpty() && event.replacementLength() == 0 && hasSelectedText();
    if (begins) {
        composed_over_ = Composed_Over{State(), cursorPosition()};
        setCursorPosition(composed_over_->at.start);
    }
    const std::optional<Composed_Over> over = Still_Composed_Over();
    QLineEdit::inputMethodEvent(&event);
    if (!event.preeditString().isEmpty())
        return;
    if (over && Still_Composed_Over())
        Select(over->at, over->caret);
    composed_over_.reset();
}

// Kept only while the text and the caret are as the composition left them: a click, a text set
// by program or an input method's own range has put the caret elsewhere since.
std::optional<Checked_Paste_Edit::Composed_Over> Checked_Paste_Edit::Still_Composed_Over() const {
    if (composed_over_ && composed_over_->at.text == text() && !hasSelectedText() &&
        cursorPosition() == composed_over_->at.start)
        return composed_over_;
    return std::nullopt;
}

void Checked_Paste_Edit::Select(const Edit_State& at, int caret) {
    if (at.start == at.end)
        setCursorPosition(at.start);
    else if (caret == at.start)
        setSelection(at.end, at.start - at.end);
    else
        setSelection(at.start, at.end - at.start);
}

// As a plain edit places it: the selection goes first, and the range the commit replaces is
// counted from where the selection began; a range reaching past the end replaces nothing.
void Checked_Paste_Edit::Commit(const QInputMethodEvent& event) {
    const Edit_State now = State();
    const Edit_State left = Replace_Range(now, now.start, now.end, {});
    const int size = static_cast<int>(left.text.size());
    const int from = std::clamp(left.start + event.replacementStart(), 0, size);
    const int to = from + event.replacementLength();
    const Edit_State at = With_Caret(left, from, to > size ? from : to);
    if (const std::optional<Edit_State> after = Put_In_Result(at, event.commitString()))
        Put(now.start == now.end ? at : now, *after);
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
    if (QAction* redo = Action(*menu, QLineEdit::tr("&Redo")))
        connect(redo, &QAction::triggered, this, &Checked_Paste_Edit::Drop_Selection_Before_Start);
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

bool Checked_Paste_Edit::Focus_Selects(const QFocusEvent& event, bool select_all) {
    if (event.reason() == Qt::PopupFocusReason)
        return false;
    if (select_all)
        selectAll();
    else
        deselect();
    entering_click_ = select_all && event.reason() == Qt::MouseFocusReason;
    return true;
}

void Checked_Paste_Edit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // An input method may give up its composition leaving, without telling the edit.
    composed_over_.reset();
    if (event->reason() == Qt::PopupFocusReason)
        return;
    entering_click_ = false;
    whole_press_.reset();
}

// Where the platform keeps a selection clipboard, the middle button pastes it over the selection
// as the menu and the keys do, so its press leaves the caret where it is. Where it keeps none,
// the platform's edits ignore the button: a wheel click changes no value.
void Checked_Paste_Edit::mousePressEvent(QMouseEvent* event) {
    whole_press_.reset();
    if (event->button() == Qt::MiddleButton) {
        event->accept();
        return;
    }
    QLineEdit::mousePressEvent(event);
    composed_over_.reset();
    // The edit's own press put the caret where the click landed.
    if (std::exchange(entering_click_, false) && event->button() == Qt::LeftButton) {
        selectAll();
        whole_press_ = event->position().toPoint();
    }
}

void Checked_Paste_Edit::mouseMoveEvent(QMouseEvent* event) {
    if (whole_press_ && (event->buttons() & Qt::LeftButton)) {
        const QPoint moved = event->position().toPoint() - *whole_press_;
        if (moved.manhattanLength() < QApplication::startDragDistance())
            return;
        setCursorPosition(cursorPositionAt(*whole_press_));
    }
    whole_press_.reset();
    QLineEdit::mouseMoveEvent(event);
}

// Also where drops were turned on: a dragged text would pass by every rule.
void Checked_Paste_Edit::dragEnterEvent(QDragEnterEvent* event) {
    event->ignore();
}

void Checked_Paste_Edit::dragMoveEvent(QDragMoveEvent* event) {
    event->ignore();
}

void Checked_Paste_Edit::dropEvent(QDropEvent* event) {
    event->ignore();
}

// The toolkit's edit turns its input method back on when it stops being read-only.
void Checked_Paste_Edit::changeEvent(QEvent* event) {
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::ReadOnlyChange && !Takes_Input_Method())
        setAttribute(Qt::WA_InputMethodEnabled, false);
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
