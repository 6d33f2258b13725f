#pragma once

// The forms' single-line edit. Its typing rules filter only what the user types or pastes: a
// text set by program stays whole, also when it is longer than the typing limit. A paste into a
// digits-only edit is taken only where the edit then holds digits within the limit, so that no
// number is made of part of it.

#include "forms/checked_paste_edit.h"

class Line_Edit : public Checked_Paste_Edit {
public:
    explicit Line_Edit(QWidget* parent = nullptr);

    void Set_Typing_Limit(int characters); // 0: no limit
    void Set_Digits_Only(bool on);
    void Set_Upper_Case(bool on);
    void Set_Select_All_On_Focus(bool on);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    std::optional<Edit_State> Paste_Result(const Edit_State& at, QStringView clip) const override;

private:
    qsizetype Room(const Edit_State& at) const;

    int limit_ = 0;
    bool digits_only_ = false;
    bool upper_case_ = false;
    bool select_all_ = false;
};
