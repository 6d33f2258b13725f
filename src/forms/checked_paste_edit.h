#pragma once

// The base of every single-line edit of the forms, and the one place where text comes in other
// than by a key: the context menu's "Einfügen", Shift+Insert, Ctrl+V, the middle button and an
// input method's text. A pasted text loses one line break at its end (a spreadsheet cell has it);
// any other control character refuses it. Where the window gave the edit a typing rule, the text
// goes in as its characters typed one by one would: through that rule, then through the edit's
// own. What the edit itself refuses as typed (past its limit, a letter where it takes digits)
// refuses the whole text, as does its validator: a value is never kept shortened.

#include "forms/edit_state.h"
#include "forms/key_rule.h"

#include <QClipboard>
#include <QLineEdit>

#include <optional>

class Checked_Paste_Edit : public QLineEdit {
public:
    explicit Checked_Paste_Edit(QWidget* parent = nullptr);

    Edit_State State() const;
    // Replaced, not set: the change can be undone.
    void Apply(const Edit_State& state);

    // The window's typing rule sees every character typed or put in, before the edit's own rules.
    // It decides the characters that Ctrl+Z, Ctrl+X, Ctrl+C and Ctrl+V type as it decides every
    // typed character: the menu then names none of these keys.
    void Set_Key_Rule(Key_Rule rule);

protected:
    // The edit's own rule for text typed over at: what it types (the text, or in capitals), or
    // nothing: refused. text holds no control character. The standard types it as it is.
    virtual std::optional<QString> Own_Typing(const Edit_State& at, QStringView text) const;
    // What a paste of text (without its line break and control characters) makes of the edit
    // where it has no typing rule of its window. The standard: the edit's own typing replaces
    // the selection.
    virtual std::optional<Edit_State> Paste_Rule(const Edit_State& at, QStringView text) const;
    // Ctrl+Z, Ctrl+X, Ctrl+C and Ctrl+V: false where the edit's key rules refuse the characters
    // they type; its menu then names none of them.
    virtual bool Takes_Edit_Keys() const { return !key_rule_.outcome; }

    // Over the present selection.
    void Paste(QClipboard::Mode mode = QClipboard::Clipboard);

    // A typed character meets the window's typing rule before the edit's key handling.
    bool event(QEvent* event) override;
    // The paste keys; every other key goes to the standard edit. An edit that filters keys
    // hands on what it does not take here, not to QLineEdit.
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // The edit after text came in over at, and the characters the window's rule saw taken.
    struct Put_In {
        Edit_State state;
        QString taken;
    };
    // Nothing: refused, the edit stays as it was.
    std::optional<Put_In> Put_In_Result(const Edit_State& at, QStringView text) const;
    std::optional<Put_In> Typed_By_Rule(const Edit_State& at, QStringView text) const;
    // What a paste of clip over at makes of the edit.
    std::optional<Put_In> Paste_Result_Of(const Edit_State& at, QStringView clip) const;
    void Take(const Put_In& put_in);
    void Paste_Over(const Edit_State& at, QClipboard::Mode mode);
    // True when the window's rule handled the key.
    bool Key_By_Rule(QKeyEvent* event);

    Key_Rule key_rule_;
};
