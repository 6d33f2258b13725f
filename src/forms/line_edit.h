#pragma once

// The forms' single-line edit. Its typing rules filter only what the user types or pastes: a
// text set by program stays whole, also when it is longer than the typing limit.

#include <QLineEdit>

class Line_Edit : public QLineEdit {
public:
    explicit Line_Edit(QWidget* parent = nullptr);

    void Set_Typing_Limit(int characters); // 0: no limit
    void Set_Digits_Only(bool on);
    void Set_Upper_Case(bool on);
    void Set_Select_All_On_Focus(bool on);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    qsizetype Room() const;
    void Paste();

    int limit_ = 0;
    bool digits_only_ = false;
    bool upper_case_ = false;
    bool select_all_ = false;
};
