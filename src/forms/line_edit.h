#pragma once

// The forms' single-line edit. Its typing rules filter only what the user types or pastes: a
// text set by program stays whole, also when it is longer than the typing limit. One rule decides
// a key and a paste: a paste is taken only where the edit could hold the whole result as typed
// (digits only, capitals, within the limit): a phone number or a host name is never kept
// shortened.

#include "forms/checked_paste_edit.h"

class Line_Edit : public Checked_Paste_Edit {
public:
    explicit Line_Edit(QWidget* parent = nullptr);

    void Set_Typing_Limit(int characters); // 0: no limit
    void Set_Digits_Only(bool on);
    void Set_Upper_Case(bool on);
    void Set_Select_All_On_Focus(bool on);

    int Typing_Limit() const { return limit_; }
    bool Digits_Only() const { return digits_only_; }
    bool Upper_Case() const { return upper_case_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    std::optional<QString> Own_Typing(const Edit_State& at, QStringView text) const override;

private:
    qsizetype Room(const Edit_State& at) const;

    int limit_ = 0;
    bool digits_only_ = false;
    bool upper_case_ = false;
    bool select_all_ = false;
};
