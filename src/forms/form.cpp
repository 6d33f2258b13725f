#include "forms/form.h"

#include "forms/box/box_gate.h"
#include "forms/box/box_loop.h"

#include "forms/box/closed_forms.h"
#include "forms/form_help.h"
#include "forms/page.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QHash>
#include <QIcon>
#include <QKeyEvent>
#include <QList>
#include <QPointer>

namespace {
// The tables give the outer size on the original platform: caption and borders take this much.
constexpr QSize Frame_Allowance(16, 39);

constexpr int Command_Ok = 1;
constexpr int Command_Cancel = 2;

QList<QPointer<Form>>& Open_Forms() {
    static QList<QPointer<Form>> forms;
    return forms;
}

// Read once for each picture: finding its type and reading it took longer than most of a
// window's other steps.
const QIcon& Window_Icon(const char* picture) {
    static QHash<QByteArray, QIcon> icons;
    auto icon = icons.find(picture);
    if (icon == icons.end())
        icon = icons.insert(picture, QIcon(QStringLiteral(":/") + QLatin1String(picture)));
    return *icon;
}

Qt::WindowFlags Window_Flags(Window_Styles style) {
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (style & Window_Style::Close_Box)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (style & Window_Style::Minimize_Box)
        flags |= Qt::WindowMinimizeButtonHint;
    if (style & Window_Style::Maximize_Box)
        flags |= Qt::WindowMaximizeButtonHint;
    if (style & Window_Style::Topmost)
        flags |= Qt::WindowStaysOnTopHint;
    return flags;
}
} // namespace

Form::Form(QWidget* owner, const Form_Def& def) : QDialog(owner), Control_Host(this, def) {
    Install_Window_Watches();
    setObjectName(QStringLiteral("FORM_KORVEL_CMD_") + QString::fromLatin1(def.form) +
                  QStringLiteral("_CLASS"));
    setWindowFlags(Window_Flags(def.style));
    setWindowTitle(QString::fromUtf8(def.caption));
    if (def.icon)
        setWindowIcon(Window_Icon(def.icon));
    const QSize client = QSize(def.place.width, def.place.height) - Frame_Allowance;
    resize(client.expandedTo(QSize(1, 1)));
    if (!(def.style & Window_Style::Sizable))
        setFixedSize(size());
    if (!(def.style & Window_Style::Centre))
        move(def.place.x, def.place.y);
    Set_Control_Colours(this, Colour_Default, def.background);
    Open_Forms().append(this);
}

Form::~Form() {
    Open_Forms().removeIf([this](const QPointer<Form>& form) { return !form || form == this; });
}

int Form::Help_Context() const {
    return Def().help_context;
}

void Form::keyPressEvent(QKeyEvent* event) {
    // Not QDialog's handling: it would accept or reject on its own.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        core_.Press(Command_Ok);
        break;
    case Qt::Key_Escape:
        core_.Press(Command_Cancel);
        break;
    case Qt::Key_F1:
        Open_Form_Help(Help_Context());
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

void Form::closeEvent(QCloseEvent* event) {
    if (Is_Closed_Form(this)) {
        event->accept();
        return;
    }
    event->ignore();
    if (!core_.Route_Close())
        Close_Form(this, 0);
}

void Form::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    core_.Apply_Resize_Rules(size());
}

void Form::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    core_.Release_Timers();
}

int Show_Form(std::unique_ptr<Form> form) {
    if (!form)
        return -1;
    // Its timers count from when it shows: one that ran out while the gate dispatched would start
    // the window's work for a window no one sees, and a poll that runs until Close never ends.
    form->core_.Hold_Timers();
    // A form opened for a window the user closed does not show: it ends as its Cancel ends it.
    const auto cancel = [&form] { Close_Form(form.get(), 0); };
    if (!Is_Closed_Form(form.get()) && !Run_Box(*form, form->parentWidget(), false, cancel))
        cancel();
    return form->exit_value_;
}

void Close_Form(QWidget* widget, int value) {
    auto* form = qobject_cast<Form*>(widget);
    if (!form || Is_Closed_Form(form))
        return;
    Mark_Form_Closed(*form);
    form->exit_value_ = value;
    form->core_.Stop_Timers();
    // Its pages' timers too: a closed form's page must not work on in the nested loop.
    for (Page* page : form->findChildren<Page*>())
        page->Stop_Timers();
    form->done(value);
}

bool Form_Exists(const QWidget* widget) {
    return widget && !Is_Closed_Form(widget->window());
}

void End_Program(int exit_code) {
    const QList<QPointer<Form>> forms = Open_Forms();
    for (auto it = forms.crbegin(); it != forms.crend(); ++it)
        Close_Form(*it, 0);
    // Also the loops that are not forms': message boxes, file dialogs, the application's own.
    QCoreApplication::exit(exit_code);
}
