#include "forms/control_factory.h"

#include "forms/caption_button.h"
#include "forms/control_text.h"
#include "forms/drop_down_style.h"
#include "forms/font_text.h"
#include "forms/form_def.h"
#include "forms/ip_address_edit.h"
#include "forms/line_edit.h"
#include "forms/numeric_input/vevedarozoz.h"
#include "forms/static_control.h"
#include "forms/tab_strip.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QTreeWidget>

#include <array>

namespace {
Qt::Alignment Text_Alignment(Styles style) {
    if (style & Style::Centre)
        return Qt::AlignHCenter;
    if (style & Style::Right)
        return Qt::AlignRight;
    return Qt::AlignLeft;
}

QWidget* Make_Label(const Control_Def& def, QWidget* parent) {
    auto* label = new Static_Control(parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Text_Alignment(def.style) | Qt::AlignTop);
    label->setWordWrap(def.style.testFlag(Style::Word_Wrap));
    if (def.style & Style::Sunken)
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    else if (def.style & Style::Border)
        label->setFrameStyle(QFrame::Box | QFrame::Plain);
    return label;
}

QWidget* Make_Picture(const Control_Def&, QWidget* parent) {
    auto* picture = new Static_Control(parent);
    picture->setScaledContents(true);
    return picture;
}

QWidget* Make_Button(const Control_Def&, QWidget* parent) {
    auto* button = new Caption_Button(parent);
    // A focused button takes Return itself; elsewhere Enter reaches a form only as command 1,
    // never through a default button.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

QWidget* Make_Check_Box(const Control_Def&, QWidget* parent) {
    return new QCheckBox(parent);
}

QWidget* Make_Option(const Control_Def&, QWidget* parent) {
    return new QRadioButton(parent);
}

QWidget* Make_Group_Box(const Control_Def&, QWidget* parent) {
    auto* frame = new QGroupBox(parent);
    frame->setAttribute(Qt::WA_TransparentForMouseEvents);
    frame->setFocusPolicy(Qt::NoFocus);
    return frame;
}

void Set_Up_Edit(Line_Edit* edit, const Control_Def& def) {
    edit->setAlignment(Text_Alignment(def.style) | Qt::AlignVCenter);
    edit->Set_Typing_Limit(def.max_chars);
    edit->Set_Digits_Only(def.style.testFlag(Style::Digits_Only));
    edit->Set_Upper_Case(def.style.testFlag(Style::Upper_Case));
    edit->Set_Select_All_On_Focus(def.style.testFlag(Style::Select_All));
    edit->setReadOnly(def.style.testFlag(Style::Read_Only));
    if (def.style & Style::Password) {
        // The platform's password field: asterisks, no copy, no drag. An input method would
        // still read the text around the caret: it is off, as in the digits-only fields.
        edit->setEchoMode(QLineEdit::Password);
        edit->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
        edit->setAttribute(Qt::WA_InputMethodEnabled, false);
    }
}

QWidget* Make_Edit(const Control_Def& def, QWidget* parent) {
    auto* edit = new Line_Edit(parent);
    Set_Up_Edit(edit, def);
    return edit;
}

QWidget* Make_Ip_Address(const Control_Def& def, QWidget* parent) {
    auto* edit = new Ip_Address_Edit(parent);
    Set_Up_Edit(edit, def);
    return edit;
}

QWidget* Make_Multi_Edit(const Control_Def& def, QWidget* parent) {
    auto* edit = new QPlainTextEdit(parent);
    edit->setTabChangesFocus(true);
    edit->setReadOnly(def.style.testFlag(Style::Read_Only));
    if (def.style & Style::Horizontal_Only)
        edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    return edit;
}

QWidget* Make_Combo(const Control_Def&, QWidget* parent) {
    auto* combo = new QComboBox(parent);
    Give_Drop_Down_Look(combo);
    combo->setEditable(false);
    combo->setCurrentIndex(-1);
    return combo;
}

QWidget* Make_List_Box(const Control_Def&, QWidget* parent) {
    return new QListWidget(parent);
}

QWidget* Make_List_View(const Control_Def&, QWidget* parent) {
    auto* list = new QTreeWidget(parent);
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    return list;
}

QWidget* Make_Progress_Bar(const Control_Def&, QWidget* parent) {
    auto* bar = new QProgressBar(parent);
    bar->setRange(0, 100);
    bar->setValue(0);
    bar->setTextVisible(false);
    return bar;
}

QWidget* Make_Tab(const Control_Def&, QWidget* parent) {
    return new Tab_Strip(parent);
}

// Pickers hold wall-clock values: no time zone, so no day lacks an hour. Their format is fixed,
// digits included, in every language; only the calendar's names follow Qt's locale.
QDateTimeEdit* Make_Picker(QWidget* parent, const char* format) {
    auto* picker = new QDateTimeEdit(parent);
    picker->setLocale(QLocale::c());
    picker->setTimeSpec(Qt::UTC);
    picker->setDisplayFormat(QString::fromLatin1(format));
    return picker;
}

QWidget* Make_Date_Picker(const Control_Def&, QWidget* parent) {
    QDateTimeEdit* picker = Make_Picker(parent, "dd.MM.yyyy");
    picker->setCalendarPopup(true);
    picker->calendarWidget()->setLocale(QLocale());
    return picker;
}

QWidget* Make_Time_Picker(const Control_Def&, QWidget* parent) {
    return Make_Picker(parent, "HH:mm:ss");
}

QWidget* Make_Numeric(const Control_Def& def, QWidget* parent) {
    Q_ASSERT_X(def.format, "Make_Control", def.name);
    // Every window makes its numeric fields with the sunken edge of the text fields beside them.
    auto* field = new VEVEDAROZOZ(parent, VEVEDAROZOZ::Edit_Border::Border);
    Set_Up_Number_Field(field, def.format);
    return field;
}

QWidget* Make_Custom(const Control_Def& def, QWidget* parent) {
    Q_ASSERT_X(def.make, "Make_Control", def.name);
    return def.make ? def.make(parent) : new QWidget(parent);
}

struct Maker {
    Kind kind;
    QWidget* (*make)(const Control_Def&, QWidget*);
};

constexpr std::array Makers{
    Maker{Kind::Label, Make_Label},
    Maker{Kind::Picture, Make_Picture},
    Maker{Kind::Button, Make_Button},
    Maker{Kind::Check_Box, Make_Check_Box},
    Maker{Kind::Option, Make_Option},
    Maker{Kind::Group_Box, Make_Group_Box},
    Maker{Kind::Edit, Make_Edit},
    Maker{Kind::Multi_Edit, Make_Multi_Edit},
    Maker{Kind::Combo, Make_Combo},
    Maker{Kind::List_Box, Make_List_Box},
    Maker{Kind::List_View, Make_List_View},
    Maker{Kind::Progress_Bar, Make_Progress_Bar},
    Maker{Kind::Tab, Make_Tab},
    Maker{Kind::Date_Picker, Make_Date_Picker},
    Maker{Kind::Time_Picker, Make_Time_Picker},
    Maker{Kind::Ip_Address, Make_Ip_Address},
    Maker{Kind::Numeric, Make_Numeric},
    Maker{Kind::Custom, Make_Custom},
};

// A control keeps the face it inherits from its host or the application where it draws the same;
// only a row with another font sets its own. Each font set on a drop-down list makes it build its
// list view there and then.
void Set_Font(QWidget* control, const char* text) {
    const QFont font = !text || qstrcmp(text, Default_Font) == 0
                           ? Default_Control_Font()
                           : Font_From_Text(QString::fromLatin1(text));
    if (control->font() != font)
        control->setFont(font);
}

// A control that hands its focus on (the numeric field to its edit) is a tab stop through it.
void Set_Tab_Stop(QWidget* control, Styles style) {
    QWidget* stop = control->focusProxy() ? control->focusProxy() : control;
    if ((style & Style::No_Tab_Stop) && stop->focusPolicy() != Qt::NoFocus)
        stop->setFocusPolicy(Qt::ClickFocus);
}
} // namespace

QWidget* Make_Control(const Control_Def& def, QWidget* parent) {
    QWidget* control = nullptr;
    for (const Maker& maker : Makers)
        if (maker.kind == def.kind)
            control = maker.make(def, parent);
    Q_ASSERT(control);
    control->setObjectName(QString::fromLatin1(def.name));
    control->setGeometry(def.place.x, def.place.y, def.place.width, def.place.height);
    Set_Font(control, def.look.font);
    if (def.caption && *def.caption)
        Set_Control_Text(control, QString::fromUtf8(def.caption));
    Set_Control_Colours(control, def.look.text_colour, def.look.back_colour);
    Set_Tab_Stop(control, def.style);
    control->setEnabled(!def.style.testFlag(Style::Disabled));
    control->setVisible(!def.style.testFlag(Style::Hidden));
    return control;
}
