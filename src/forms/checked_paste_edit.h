#pragma once

// The base of every single-line edit of the forms, and the one place where text comes in other
// than by a key: the context menu's "Einfügen", Shift+Insert, Ctrl+V, the middle button and an
// input method's text. A pasted text loses one line break at its end (a spreadsheet cell has it);
// any other control character refuses it. What the edit itself refuses as typed (past its limit,
// a letter where it takes digits) refuses the whole text, as does its validator: a value is never
// kept shortened. Where the window gave the edit a typing rule, the rule judges the text the edit
// would then hold, for every key that would put text in and for every paste; a paste goes in only
// where the rule takes it as it is, so that a pasted value never arrives as another. A disabled or
// read-only edit takes nothing by any way, and no edit takes a drop. An edit closed to input
// methods (a password, or turned off by its owner) answers none of their questions and takes none
// of their text. A composition over a selection leaves the selected text in place until its
// commit is taken: refused or given up, it changes nothing.

#include "forms/edit_state.h"
#include "forms/key_rule.h"

#include <QClipboard>
#include <QLineEdit>

#include <optional>

class Checked_Paste_Edit : public QLineEdit {
    Q_OBJECT

public:
    explicit Checked_Paste_Edit(QWidget* parent = nullptr);

    // Off stays off whatever read-only is switched to later.
    void Set_Input_Method_Off(bool off);
    bool Takes_Input_Method() const;

    // An input method asks by event, or by calling this by its name.
    Q_INVOKABLE QVariant inputMethodQuery(Qt::InputMethodQuery query, QVariant argument) const;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

    Edit_State State() const;
    // Replaced, not set: the change can be undone.
    void Apply(const Edit_State& state);

    // The window's typing rule judges every text typed or put in, after the edit's own rules.
    // Keys that only remove characters (Backspace, Delete) stay the edit's. The keys that type a
    // control character (Ctrl+Z, Ctrl+X, Ctrl+C, Ctrl+V) do nothing, as the rule refuses such a
    // character: the menu then names none of these keys.
    void Set_Key_Rule(Key_Rule rule);

protected:
    // The edit's own rule for text typed over at: what it types (the text, or in capitals), or
    // nothing: refused. text holds no control character. The standard types it as it is.
    virtual std::optional<QString> Own_Typing(const Edit_State& at, QStringView text) const;
    // What text (a key's or a paste's, without control characters) makes of the edit by its own
    // rules, before its window's rule judges it. The standard: the edit's own typing replaces
    // the selection.
    virtual std::optional<Edit_State> Paste_Rule(const Edit_State& at, QStringView text) const;
    // Ctrl+Z, Ctrl+X, Ctrl+C and Ctrl+V: false where the edit's key rules refuse the characters
    // they type; its menu then names none of them.
    virtual bool Takes_Edit_Keys() const { return !key_rule_; }

    // Over the present selection.
    void Paste(QClipboard::Mode mode = QClipboard::Clipboard);
    // A focus the field truly got selects the whole text where select_all asks for it, the
    // click that brought it too, as Tab does; a focus given back by a popup (the edit's own menu)
    // leaves the caret and the selection as they are. False for that given-back focus.
    bool Focus_Selects(const QFocusEvent& event, bool select_all);
    // The whole text stays selected from at until a drag from there starts a selection of its
    // own (a double-click that selects the whole).
    void Hold_Whole_From(QPoint at) { whole_press_ = at; }

    // A key that would put text in meets the window's typing rule before the edit's key handling.
    bool event(QEvent* event) override;
    // The paste keys; every other key goes to the standard edit. An edit that filters keys
    // hands on what it does not take here, not to QLineEdit.
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    bool Closed() const { return isReadOnly() || !isEnabled(); }
    // after in place of at. Where after only replaces at's selection, the text goes in as a key
    // puts it, so that undo gives back what it gives back in a plain edit; otherwise as Apply.
    void Put(const Edit_State& at, const Edit_State& after);
    // An input method's commit, with the selection and the range it replaces gone.
    void Commit(const QInputMethodEvent& event);
    // What an input method is still composing, over a selection kept until the commit.
    void Compose(QInputMethodEvent& event);
    void Drop_Selection_Before_Start();
    // The selection at, its caret at caret.
    void Select(const Edit_State& at, int caret);
    // The edit after text came in over at by its own rules, its limit and its validator;
    // nothing: refused.
    std::optional<Edit_State> Own_Result(const Edit_State& at, QStringView text) const;
    // What a paste of text over at makes of the edit; nothing: refused, the edit stays.
    std::optional<Edit_State> Put_In_Result(const Edit_State& at, QStringView text) const;
    std::optional<Edit_State> Paste_Result_Of(const Edit_State& at, QStringView clip) const;
    void Paste_Over(const Edit_State& at, QClipboard::Mode mode);
    // True when the window's rule handled the key.
    bool Key_By_Rule(QKeyEvent* event);
    // A key's text, judged as a key: what the rule drops is dropped, what it shows is shown.
    void Type_By_Rule(const QString& text);

    // The selection and caret a composition began over.
    struct Composed_Over {
        Edit_State at;
        int caret = 0;
    };
    std::optional<Composed_Over> Still_Composed_Over() const;

    Key_Rule key_rule_;
    std::optional<Composed_Over> composed_over_;
    bool input_method_off_ = false;
    bool entering_click_ = false;
    std::optional<QPoint> whole_press_;
};
