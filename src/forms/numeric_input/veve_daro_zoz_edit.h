#pragma once

// The edit inside the numeric input control. Every key goes first to the frame's receivers, then
// Tab moves on, then the input type's rules decide; a paste goes in only where the type's rules
// take what it makes; the number type formats its text when the field is left. It knows its
// frame only as its parent widget and through the hooks it is given.

#include "forms/checked_paste_edit.h"
#include "forms/edit_state.h"
#include "forms/numeric_input/key_notify.h"
#include "forms/numeric_input/veve_daro_zoz_data.h"

#include <functional>
#include <optional>

struct VeveDaroZoz_Edit_Hooks {
    // The receivers' answer to a key; they may drop it, and a character they change is typed.
    std::function<void(VeveDaroZoz_Key_Notify& notify)> key;
    std::function<void(bool gained)> focus_changed;
    std::function<void()> mouse_entered;
};

class VeveDaroZoz_Edit : public Checked_Paste_Edit {
public:
    // data belongs to the frame, which outlives the edit.
    VeveDaroZoz_Edit(QWidget* frame, const VeveDaroZoz_Data& data, VeveDaroZoz_Edit_Hooks hooks);

    // A text set by program as the input type shapes it.
    QString Shaped(const QString& text) const;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    std::optional<Edit_State> Paste_Rule(const Edit_State& at, QStringView text) const override;
    bool Takes_Edit_Keys() const override;

private:
    const VeveDaroZoz_Data& Data() const { return data_; }
    VeveDaroZoz_Key_Notify Notify(int key, Key_Message message);
    void Key_Down(QKeyEvent* event);
    void Char(QKeyEvent* event, QChar c);
    void Move_Tab(bool forward);

    const VeveDaroZoz_Data& data_;
    VeveDaroZoz_Edit_Hooks hooks_;
};
