#pragma once

// The base of every single-line edit of the forms, and the one place where a paste comes in: the
// context menu's "Einfügen", Shift+Insert, Ctrl+V and the middle button paste over the same
// selection by one rule. The pasted text loses one line break at its end (a spreadsheet cell
// has it); any other control character refuses it. What is left goes in where the edit's own
// rule, its length and its validator take the whole result, or not at all. The standard paste
// would put any text in, past the edit's typing rules.

#include "forms/edit_state.h"

#include <QClipboard>
#include <QLineEdit>

#include <optional>

class Checked_Paste_Edit : public QLineEdit {
public:
    explicit Checked_Paste_Edit(QWidget* parent = nullptr);

    Edit_State State() const;
    // Replaced, not set: the change can be undone.
    void Apply(const Edit_State& state);

    // A window's key filter decides the characters that Ctrl+Z, Ctrl+X, Ctrl+C and Ctrl+V type,
    // as it decides every typed character: the menu names none of these keys.
    void Filter_Edit_Keys() { edit_keys_filtered_ = true; }

protected:
    // The edit's own rule. text comes without its line break and holds no control character.
    // The standard: it replaces the selection.
    virtual std::optional<Edit_State> Paste_Rule(const Edit_State& at, QStringView text) const;
    // Ctrl+Z, Ctrl+X, Ctrl+C and Ctrl+V: false where the edit's key rules refuse the characters
    // they type; its menu then names none of them.
    virtual bool Takes_Edit_Keys() const { return !edit_keys_filtered_; }

    // Over the present selection.
    void Paste(QClipboard::Mode mode = QClipboard::Clipboard);

    // The paste keys; every other key goes to the standard edit. An edit that filters keys
    // hands on what it does not take here, not to QLineEdit.
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // What a paste of clip over at makes of the edit. Nothing: refused, the edit stays as it was.
    std::optional<Edit_State> Paste_Result_Of(const Edit_State& at, QStringView clip) const;
    void Paste_Over(const Edit_State& at, QClipboard::Mode mode);

    bool edit_keys_filtered_ = false;
};
