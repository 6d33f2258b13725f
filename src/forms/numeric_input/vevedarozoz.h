#pragma once

// The numeric input control: a frame holding one single-line edit that filters, formats and
// decorates what is typed into it. A host configures it with the FTB_ calls, sets and reads its
// text, and may listen to the FTN_ signals; a receiver of FTN_KEY may drop the key.

#include "forms/colour.h"
#include "forms/numeric_input/key_notify.h"
#include "forms/numeric_input/veve_daro_zoz_data.h"

#include <QColor>
#include <QWidget>

#include <optional>
#include <utility>

class VeveDaroZoz_Edit;

class VEVEDAROZOZ : public QWidget {
    Q_OBJECT

public:
    // Border: the edit has the sunken edge of a text field in the standard look, as every window
    // of the program makes it.
    enum class Edit_Border { None, Border };

    explicit VEVEDAROZOZ(QWidget* parent = nullptr, Edit_Border border = Edit_Border::None);
    ~VEVEDAROZOZ() override;

    // A null format changes nothing, not even the type. The present text is set again, so that
    // the new type formats it.
    void FTB_SETINPUT(Input_Type type, const char* format);
    Input_Type FTB_GETINPUTTYPE() const;
    // The instance record as the FTB_ calls set it.
    const VeveDaroZoz_Data& Data() const { return data_; }

    void FTB_SETTEXTCOLOR(Colour colour);
    void FTB_SETFOCUSTEXTCOLOR(Colour colour);
    void FTB_SETDISABLEDTEXTCOLOR(Colour colour);
    void FTB_SETFOCUSLINECOLOR(Colour colour);
    void FTB_SETLINECOLOR(Colour colour);
    void FTB_SETBACKCOLOR(Colour colour);
    void FTB_SETFOCUSBACKCOLOR(Colour colour);
    void FTB_SETSELECTONFOCUS(bool on);
    void FTB_SHOWMARKER(bool on);
    void FTB_SHOWBUTTON(bool on); // underline look only
    void FTB_SHOWUNDERLINE(bool on);
    void FTB_SETREADONLY(bool on);
    void FTB_SETMODE(int look); // 1: underline; anything else: standard
    void FTB_SETRIGHTALIGN(bool on);

    // The edit's text; a text set here is formatted by the input type.
    QString Text() const;
    void Set_Text(const QString& text);

    // The edit's selection as start and end; the caret where they are equal.
    std::pair<int, int> Selection() const;
    void Set_Selection(int start, int end);
    void Set_Margins(int left, int right);

signals:
    void FTN_CHANGE();
    void FTN_SETFOCUS();
    void FTN_KILLFOCUS();
    void FTN_BUTTONCLICK();
    void FTN_KEY(VeveDaroZoz_Key_Notify* notify);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void Lay_Out();
    void Recolour();
    bool Button_Shown() const;
    void Set_Hot(bool hot);
    void Edit_Focus_Changed(bool gained);

    VeveDaroZoz_Data data_;
    Edit_Border border_;
    VeveDaroZoz_Edit* edit_;
    struct Edit_Colours {
        QColor text;
        QColor base;
        bool operator==(const Edit_Colours&) const = default;
    };
    std::optional<Edit_Colours> edit_colours_; // as Recolour last gave them to the edit
    bool hot_ = false;                         // the mouse is over the button
};

// For a form table (Kind::Custom).
QWidget* Make_VEVEDAROZOZ(QWidget* parent);

// The look every numeric field of the program has: a white field whose text turns navy blue and
// is selected whole when the field is entered, of the number type.
void Set_Up_Number_Field(VEVEDAROZOZ* field, const char* format);
