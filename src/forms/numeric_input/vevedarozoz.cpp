/*
 * Keeps the field's settings in one record, data_, which the FTB_ calls write and which painting,
 * layout and colouring read; the edit inside holds a reference to the same record. After the
 * store, Recolour, Lay_Out or update brings a change on screen. In the other direction the edit
 * reports keys, focus changes and the entering mouse through three hooks, which end in signals,
 * new colours or an unlit button. Text set by program passes through the edit's Shaped on its way
 * in.
 */
#include "forms/numeric_input/vevedarozoz.h"

#include "forms/font_text.h"
#include "forms/form_def.h"
#include "forms/numeric_input/veve_daro_zoz_edit.h"

#include <QMouseEvent>
#include <QPainter>

namespace {
QColor Colour_Or(Colour colour, const QColor& fallback) {
    const QColor c = To_QColor(colour);
    return c.isValid() ? c : fallback;
}
} // namespace

// data_ has to stay declared before edit_ in the class, since the edit is handed a reference to it
// here. FTN_KEY carries a pointer to the edit's own notify, so a receiver must be connected
// directly for its answer to count.
VEVEDAROZOZ::VEVEDAROZOZ(QWidget* parent, Edit_Border border)
    : QWidget(parent), border_(border),
      edit_(new VeveDaroZoz_Edit(this, data_,
                                 {[this](VeveDaroZoz_Key_Notify& notify) { emit FTN_KEY(&notify); },
                                  [this](bool gained) { Edit_Focus_Changed(gained); },
                                  [this] { Set_Hot(false); }})) {
    setFont(Default_Control_Font());
    // The frame takes no focus of its own: it hands it to the edit, which is the tab stop.
    setFocusPolicy(Qt::NoFocus);
    setFocusProxy(edit_);
    // Without tracking Qt reports moves only while a button is held, and the drawn button would
    // not light under the mouse.
    setMouseTracking(true);
    connect(edit_, &QLineEdit::textChanged, this, &VEVEDAROZOZ::FTN_CHANGE);
    // Sets the mode it already has, for the side effects: the edit gets its frame and its place.
    FTB_SETMODE(static_cast<int>(data_.Mode));
    Recolour();
}

// Left to QWidget, the child would be deleted only after data_ and the other members are
// destroyed.
VEVEDAROZOZ::~VEVEDAROZOZ() {
    // Gone while the frame is still whole: an edit losing the focus calls back into it.
    delete edit_;
}

// The type and its format must be stored before the text is set again at the end, because the
// shaping goes by them. Each format has its own field, so a change of type leaves the other types'
// formats as they were.
void VEVEDAROZOZ::FTB_SETINPUT(Input_Type type, const char* format) {
    if (!format)
        return;
    const QString text = QString::fromLatin1(format);
    data_.InputType = type;
    // Text from an input method would pass by the filters: the filtered types take keys only.
    edit_->Set_Input_Method_Off(Is_Filtered(type));
    switch (type) {
    case Input_Type::Number:
        data_.Number = Read_Number_Format(text);
        break;
    case Input_Type::Limited_Chars:
        data_.Chars = Read_Chars_Format(text);
        break;
    case Input_Type::Date:
        data_.DateOrder = Read_Date_Order(text);
        break;
    default:
        break;
    }
    Set_Text(Text());
}

Input_Type VEVEDAROZOZ::FTB_GETINPUTTYPE() const {
    return data_.InputType;
}

void VEVEDAROZOZ::FTB_SETTEXTCOLOR(Colour colour) {
    data_.TextColor = colour;
    Recolour();
}

void VEVEDAROZOZ::FTB_SETFOCUSTEXTCOLOR(Colour colour) {
    data_.FocusTextColor = colour;
    Recolour();
}

void VEVEDAROZOZ::FTB_SETDISABLEDTEXTCOLOR(Colour colour) {
    data_.DisabledTextColor = colour;
}

void VEVEDAROZOZ::FTB_SETFOCUSLINECOLOR(Colour colour) {
    data_.FocusLineColor = colour;
    update();
}

void VEVEDAROZOZ::FTB_SETLINECOLOR(Colour colour) {
    data_.LineColor = colour;
    update();
}

void VEVEDAROZOZ::FTB_SETBACKCOLOR(Colour colour) {
    data_.BackColor = colour;
    Recolour();
    update();
}

void VEVEDAROZOZ::FTB_SETFOCUSBACKCOLOR(Colour colour) {
    data_.FocusBackColor = colour;
    Recolour();
    update();
}

void VEVEDAROZOZ::FTB_SETSELECTONFOCUS(bool on) {
    data_.SelectOnFocus = on;
}

void VEVEDAROZOZ::FTB_SHOWMARKER(bool on) {
    data_.ShowMarker = on;
    update();
}

// In the standard look the call is dropped, not remembered, so FTB_SETMODE has to come first. A
// flag set in the underline look outlasts a change of look, hence the test of both in
// Button_Shown.
void VEVEDAROZOZ::FTB_SHOWBUTTON(bool on) {
    if (data_.Mode != Look::Underline)
        return;
    data_.ShowButton = on;
    Lay_Out();
    update();
}

void VEVEDAROZOZ::FTB_SHOWUNDERLINE(bool on) {
    data_.ShowUnderline = on;
    update();
}

void VEVEDAROZOZ::FTB_SETREADONLY(bool on) {
    data_.ReadOnly = on;
    // Before Recolour, which asks the edit and not data_ whether it is read-only.
    edit_->setReadOnly(on);
    Recolour();
}

void VEVEDAROZOZ::FTB_SETMODE(int look) {
    data_.Mode = look == static_cast<int>(Look::Underline) ? Look::Underline : Look::Standard;
    edit_->setFrame(data_.Mode == Look::Standard && border_ == Edit_Border::Border);
    Lay_Out();
    update();
}

void VEVEDAROZOZ::FTB_SETRIGHTALIGN(bool on) {
    data_.RightAlign = on;
    edit_->setAlignment((on ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
}

QString VEVEDAROZOZ::Text() const {
    return edit_->text();
}

// QLineEdit's setText also clears the selection and the undo history and puts the caret at the
// end.
void VEVEDAROZOZ::Set_Text(const QString& text) {
    edit_->setText(edit_->Shaped(text));
}

std::pair<int, int> VEVEDAROZOZ::Selection() const {
    const Edit_State state = edit_->State();
    return {state.start, state.end};
}

void VEVEDAROZOZ::Set_Selection(int start, int end) {
    Edit_State state = edit_->State();
    state.start = start;
    state.end = end;
    edit_->Apply(state);
}

void VEVEDAROZOZ::Set_Margins(int left, int right) {
    edit_->setTextMargins(left, 0, right, 0);
}

// The place depends on the look, the button flag and the frame's size, so whatever changes one of
// them must call this. paintEvent measures from the edit's geometry and follows by itself.
void VEVEDAROZOZ::Lay_Out() {
    edit_->setGeometry(VeveDaroZoz_Edit_Place(data_.Mode, data_.ShowButton, size()));
}

// A disabled or read-only edit keeps the system's colours.
void VEVEDAROZOZ::Recolour() {
    Edit_Colours colours; // invalid: as the edit inherits it
    if (isEnabled() && !edit_->isReadOnly()) {
        const bool focus = edit_->hasFocus();
        colours = {To_QColor(focus ? data_.FocusTextColor : data_.TextColor),
                   To_QColor(focus ? data_.FocusBackColor : data_.BackColor)};
    }
    // The set-up gives the colours one by one, most of them again as they are.
    if (edit_colours_ == colours)
        return;
    // The stored pair starts empty and then equals no colours, so the first call gets through to
    // setPalette.
    edit_colours_ = colours;
    QPalette palette; // only the roles set here override what the edit inherits
    if (colours.text.isValid())
        palette.setColor(QPalette::Text, colours.text);
    if (colours.base.isValid())
        palette.setColor(QPalette::Base, colours.base);
    edit_->setPalette(palette);
}

bool VEVEDAROZOZ::Button_Shown() const {
    return data_.Mode == Look::Underline && data_.ShowButton;
}

void VEVEDAROZOZ::Set_Hot(bool hot) {
    if (hot_ == hot)
        return;
    hot_ = hot;
    update();
}

// Recolour and paintEvent ask the edit for its focus and not gained, so the hook must run once the
// focus has moved.
void VEVEDAROZOZ::Edit_Focus_Changed(bool gained) {
    Recolour();
    update();
    if (gained)
        emit FTN_SETFOCUS();
    else
        emit FTN_KILLFOCUS();
}

void VEVEDAROZOZ::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Colour_Or(data_.BackColor, palette().color(QPalette::Base)));
    if (data_.Mode != Look::Underline)
        return;
    const QRect edit = edit_->geometry();
    const bool focus = edit_->hasFocus();
    const QColor focus_line = Colour_Or(data_.FocusLineColor, Qt::blue);
    const QColor line = Colour_Or(data_.LineColor, Qt::gray);
    painter.setPen(QPen(focus ? focus_line : line, FTB_Border_Width));
    if (focus && data_.ShowMarker) {
        painter.setBrush(focus_line);
        painter.drawPolygon(VeveDaroZoz_Marker(edit));
    }
    // The line ends one column past the edit: at x 4 and width 100 the edit covers columns 4 to
    // 103, and the line is drawn to 104.
    const int row = VeveDaroZoz_Line_Row(edit);
    if (data_.ShowUnderline)
        painter.drawLine(edit.x(), row, edit.x() + edit.width(), row);
    if (!data_.ShowButton)
        return;
    // The button lights for the focus or the mouse, the underline for the focus alone.
    const QColor button = focus || hot_ ? focus_line : line;
    painter.setPen(QPen(button, FTB_Border_Width));
    // Takes off the brush the marker may have left, which would fill the button instead of
    // outlining it.
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(VeveDaroZoz_Button_Rect(edit), 1.5, 1.5);
    painter.setBrush(button);
    painter.drawPolygon(VeveDaroZoz_Arrowhead(edit, 0));
    painter.drawPolygon(VeveDaroZoz_Arrowhead(edit, 5));
}

void VEVEDAROZOZ::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Lay_Out();
}

void VEVEDAROZOZ::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Qt also sends this when a parent is enabled or disabled, so the colours follow the whole
    // window's state.
    if (event->type() == QEvent::EnabledChange) {
        Recolour();
        update();
    }
}

void VEVEDAROZOZ::mouseMoveEvent(QMouseEvent* event) {
    Set_Hot(Button_Shown() &&
            VeveDaroZoz_Button_Rect(edit_->geometry()).contains(event->position().toPoint()));
    QWidget::mouseMoveEvent(event);
}

void VEVEDAROZOZ::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && Button_Shown() &&
        VeveDaroZoz_Button_Rect(edit_->geometry()).contains(event->position().toPoint())) {
        // The frame's focus policy is none, so a press on the button has to give the edit the
        // focus explicitly.
        edit_->setFocus(Qt::MouseFocusReason);
        update();
        emit FTN_BUTTONCLICK();
    }
    QWidget::mousePressEvent(event);
}

// Moving onto the edit is no leave for its parent in Qt; the edit's mouse_entered hook covers that
// case.
void VEVEDAROZOZ::leaveEvent(QEvent* event) {
    Set_Hot(false);
    QWidget::leaveEvent(event);
}

QWidget* Make_VEVEDAROZOZ(QWidget* parent) {
    return new VEVEDAROZOZ(parent);
}

// The standard look paints no line or marker, so those settings show only if the field is later
// given the underline look. With a null format the look is still set, but the type stays as it
// was.
void Set_Up_Number_Field(VEVEDAROZOZ* field, const char* format) {
    field->FTB_SETMODE(0);
    field->FTB_SETBACKCOLOR(RGB(255, 255, 255));
    field->FTB_SETFOCUSBACKCOLOR(RGB(255, 255, 255));
    field->FTB_SETFOCUSLINECOLOR(RGB(0, 0, 128));
    field->FTB_SETLINECOLOR(RGB(128, 128, 128));
    field->FTB_SETREADONLY(false);
    field->FTB_SETRIGHTALIGN(false);
    field->FTB_SETSELECTONFOCUS(true);
    field->FTB_SHOWBUTTON(false);
    field->FTB_SHOWMARKER(true);
    field->FTB_SETTEXTCOLOR(RGB(0, 0, 0));
    field->FTB_SETFOCUSTEXTCOLOR(RGB(0, 0, 128));
    field->FTB_SETDISABLEDTEXTCOLOR(RGB(128, 128, 128));
    field->FTB_SETINPUT(Input_Type::Number, format);
    field->Set_Margins(0, 0);
}
