#pragma once

// A single-line edit whose pastes all go through Paste_Text: the context menu's "Einfügen" and
// the middle button's as well as the keys the edit routes there. The standard paste would put any
// text in, past the edit's typing rules.

#include <QLineEdit>

class Checked_Paste_Edit : public QLineEdit {
public:
    explicit Checked_Paste_Edit(QWidget* parent = nullptr);

protected:
    // The edit decides what, if anything, of text goes in.
    virtual void Paste_Text(const QString& text) = 0;
    void Paste_Clipboard();

    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};
