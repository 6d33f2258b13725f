#pragma once

// A single-line edit whose pastes all go one way: the context menu's "Einfügen", the paste keys
// and the middle button paste over the same selection and give the same result, which the edit
// decides. The standard paste would put any text in, past the edit's typing rules.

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

protected:
    // What a paste of clip over at gives. Nothing: refused, the edit stays as it was.
    virtual std::optional<Edit_State> Paste_Result(const Edit_State& at,
                                                   QStringView clip) const = 0;
    // The menu names the paste key only where the edit takes it.
    virtual bool Pastes_With_Ctrl_V() const { return true; }

    // Over the present selection.
    void Paste(QClipboard::Mode mode = QClipboard::Clipboard);

    void contextMenuEvent(QContextMenuEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::optional<Edit_State> Result(const Edit_State& at, QClipboard::Mode mode) const;
    void Paste_Over(const Edit_State& at, QClipboard::Mode mode);
};
