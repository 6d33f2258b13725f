#pragma once

// The edit inside the numeric input control. Every key goes first to the frame's FTN_KEY
// receivers, then Tab moves on, then the input type's rules decide; the number type formats
// its text when the field is left.

#include "shell/numeric_input/edit_state.h"
#include "shell/numeric_input/vevedarozoz.h"

#include <QLineEdit>

class VeveDaroZoz_Edit : public QLineEdit {
public:
    explicit VeveDaroZoz_Edit(VEVEDAROZOZ* frame);

    Edit_State State() const;
    void Apply(const Edit_State& state);
    // A text set by program as the input type shapes it.
    QString Shaped(const QString& text) const;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void enterEvent(QEnterEvent* event) override;

private:
    const VeveDaroZoz_Data& Data() const { return frame_->data_; }
    bool Vetoed(int key, Key_Message message);
    void Key_Down(QKeyEvent* event);
    void Char(QKeyEvent* event, QChar c);
    void Move_Tab(bool forward);

    VEVEDAROZOZ* frame_;
};
