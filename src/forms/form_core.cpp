/*
 * Turns a table of control definitions into live widgets on a host and connects them to handlers.
 * Create must run first: it fills the entry list and the id and name lookups on which binding,
 * captions and resizing work. Qt signals and two event filters lead to the bound handlers, which
 * receive the control's index so that one handler can serve a whole control array. Timers go by
 * number and can be held back until the window shows. Faults in a table or a binding are reported
 * through Table_Fault, and the work goes on with the next control.
 */
#include "forms/form_core.h"

#include "forms/box/close_controls.h"
#include "forms/checked_paste_edit.h"
#include "forms/control_factory.h"
#include "forms/control_text.h"
#include "forms/font_text.h"
#include "forms/numeric_input/vevedarozoz.h"
#include "forms/static_control.h"
#include "forms/tab_strip.h"
#include "platform/debug_output.h"
#include "platform/language_file.h"
#include "platform/program_state.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <array>
#include <utility>

namespace {
constexpr std::array Captioned_Kinds{Kind::Label, Kind::Button, Kind::Check_Box, Kind::Option,
                                     Kind::Group_Box};

// The frame prefix keeps controls of the same name apart when they lie in different frames;
// Control must be asked with the same "frame.name" form.
QString Lookup_Name(const Control_Def& def) {
    const QString name = QString::fromLatin1(def.name);
    return def.frame ? QString::fromLatin1(def.frame) + QLatin1Char('.') + name : name;
}

// A control without a name or with an empty caption is left out, as is one marked No_Key; its text
// then stays as the table gives it.
bool Takes_Caption(const Control_Def& def) {
    return *def.name && def.caption && *def.caption && !def.style.testFlag(Style::No_Key) &&
           std::find(Captioned_Kinds.begin(), Captioned_Kinds.end(), def.kind) !=
               Captioned_Kinds.end();
}

// Picking the item a list already shows changes nothing, so it raises no Sel_Change, as the
// platform's list does; Qt reports every pick. The list's item is noted when the user's key, click
// or wheel reaches the list or its drop-down, before the pick.
class Repick_Filter : public QObject {
public:
    // The list owns its filter as a child, so the filter lives as long as combo_ does.
    explicit Repick_Filter(QComboBox* combo) : QObject(combo), combo_(combo) {
        combo->installEventFilter(this);
        Watch_Drop_Down();
    }

    // True when index is the item shown before the user's pick; the note is used up.
    bool Is_Repick(int index) {
        // With item 2 shown, a click notes 2: picking 2 again gives true, picking 3 gives false.
        // Resetting the note keeps an old one from swallowing a later pick that no noted input
        // preceded.
        const bool same = shown_ == index;
        shown_ = Nothing;
        return same;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::ChildPolished:
            if (watched == combo_)
                Watch_Drop_Down();
            break;
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
            shown_ = combo_->currentIndex();
            break;
        default:
            break;
        }
        // The filter only takes notes; returning true would keep the input from the list.
        return false;
    }

private:
    // The list makes its drop-down when it first shows it, which polishes it before any input
    // reaches it; asking the list for its view sooner would make one for every list of a form.
    void Watch_Drop_Down() {
        auto* view = combo_->findChild<QAbstractItemView*>();
        if (!view)
            return;
        // Keys reach the view itself, mouse and wheel its viewport, so both are watched. Running
        // this again for a later polish does no harm, since Qt does not install the same filter
        // twice on one object.
        view->installEventFilter(this);
        view->viewport()->installEventFilter(this);
    }

    static constexpr int Nothing = -2; // below -1, the index of no selection
    QComboBox* combo_;
    int shown_ = Nothing;
};

// The assertion stops a debug build only. In a release build the message is written and the caller
// continues, so callers must leave a usable state behind.
void Table_Fault(const QString& what) {
    Debug_Output(QStringLiteral("Form table: ") + what);
    Q_ASSERT_X(false, "Form_Core", qPrintable(what));
}
} // namespace

Form_Core::Form_Core(QWidget* host) : host_(host) {}

Form_Core::~Form_Core() = default;

// Controls are made in table order, which decides the option groups; frames are lowered in a
// second pass, once the controls they must lie behind exist.
void Form_Core::Create(std::span<const Control_Def> controls) {
    // The host must have its designed size by now, because the resize rules measure each later
    // size against this one.
    design_size_ = host_->size();
    // Set once on the host, the face reaches every control as it is made. A widget the window
    // made before its controls (the main window's menu bar) keeps the face it has: then each
    // control gets the face of its own.
    if (!host_->findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        host_->setFont(Default_Control_Font());
    entries_.reserve(entries_.size() + controls.size());
    for (const Control_Def& def : controls)
        Add(def);
    // Frames are drawn behind the controls they surround, whatever their place in the table.
    for (const Entry& entry : entries_)
        if (qobject_cast<QGroupBox*>(entry.widget))
            entry.widget->lower();
}

void Form_Core::Add(const Control_Def& def) {
    QWidget* widget = Make_Control(def, host_);
    // A group runs on until an option with Style::Group starts the next, whatever other controls
    // stand between. Options A (Group), B, C (Group), D form two groups, A with B and C with D,
    // and a choice in one leaves the other alone.
    if (def.kind == Kind::Option) {
        if (!option_group_ || def.style.testFlag(Style::Group))
            option_group_ = new QButtonGroup(this);
        option_group_->addButton(qobject_cast<QAbstractButton*>(widget));
    }

    Entry entry;
    entry.widget = widget;
    entry.name = def.name;
    entry.id = def.id;
    entry.index = def.index;
    if (Takes_Caption(def)) {
        // An empty section stands for the one later passed to Load_Captions; buttons name the
        // shared section instead, so their texts are not repeated for each window.
        entry.caption_key = QString::fromLatin1(def.key ? def.key : def.name);
        entry.caption_section = def.kind == Kind::Button ? Buttons_Section : QString();
    }
    // No resize text means a control that stays where it is. An unreadable one is reported and
    // then treated the same way.
    entry.rule = Parse_Resize_Rule(def.resize);
    if (def.resize && *def.resize && !entry.rule)
        Table_Fault(QStringLiteral("unreadable resize rule of ") + QString::fromLatin1(def.name));
    // Kept because the rules start from the designed place each time; starting from the current
    // one would add up the changes of successive resizes.
    entry.design = widget->geometry();
    entries_.push_back(std::move(entry));

    if (by_id_.contains(def.id))
        Table_Fault(QStringLiteral("identifier used twice: ") + QString::number(def.id));
    // After a duplicate the later control answers to the identifier; the earlier one stays on the
    // host and in entries_.
    by_id_.insert(def.id, widget);
    if (*def.name) {
        // The index is part of the key, so the rows of a control array may share a name; only the
        // same name, frame and index together count as a duplicate.
        const QPair<QString, int> key(Lookup_Name(def), def.index);
        if (by_name_.contains(key))
            Table_Fault(QStringLiteral("name used twice without a frame: ") + key.first);
        by_name_.insert(key, widget);
    }
}

void Form_Core::Load_Captions(const QString& section) {
    // For German nothing is read and the texts from the tables stay.
    if (Is_German() || section.isEmpty())
        return;
    // Only a host that is a window of its own has a title to set; a host embedded in another
    // window skips this.
    if (host_->isWindow())
        host_->setWindowTitle(Read_Caption(section, QStringLiteral("Title")));
    for (const Entry& entry : entries_)
        if (!entry.caption_key.isEmpty())
            Set_Control_Text(
                entry.widget,
                Read_Caption(entry.caption_section.isEmpty() ? section : entry.caption_section,
                             entry.caption_key));
}

// Null for an identifier the table does not hold.
QWidget* Form_Core::Control(int id) const {
    return by_id_.value(id);
}

QWidget* Form_Core::Control(const QString& name, int index) const {
    return by_name_.value(QPair<QString, int>(name, index));
}

// Compares widgets, so a child inside a compound control is not found and gives null. The result
// points into entries_ and must not be kept across a later Add.
const Form_Core::Entry* Form_Core::Entry_Of(const QWidget* control) const {
    const auto entry = std::find_if(entries_.cbegin(), entries_.cend(),
                                    [control](const Entry& e) { return e.widget == control; });
    return entry == entries_.cend() ? nullptr : &*entry;
}

int Form_Core::Control_Id(const QWidget* control) const {
    const Entry* entry = Entry_Of(control);
    return entry ? entry->id : -1;
}

// A widget outside the table gives 0, the same answer as a control with index 0.
int Form_Core::Control_Index(const QWidget* control) const {
    const Entry* entry = Entry_Of(control);
    return entry ? entry->index : 0;
}

// Matches the bare name without its frame, unlike Control, so the handler goes to each row of an
// array and to namesakes in other frames. Only controls already created are reached.
void Form_Core::Bind(const char* control, Event event, Handler handler) {
    bool found = false;
    for (const Entry& entry : entries_) {
        if (qstrcmp(entry.name, control) != 0)
            continue;
        found = true;
        const bool focus = event == Event::Set_Focus || event == Event::Kill_Focus;
        // A numeric field's focus is its inner edit's, which it reports itself.
        if (focus && !qobject_cast<VEVEDAROZOZ*>(entry.widget)) {
            // There is one slot for each focus event, so binding the same one again replaces the
            // handler, whereas a second binding through Connect adds to the first.
            Watch& watch = watches_[entry.widget];
            watch.index = entry.index;
            (event == Event::Set_Focus ? watch.set_focus : watch.kill_focus) = handler;
            entry.widget->installEventFilter(this);
        } else {
            Connect(entry, event, handler);
        }
    }
    if (!found)
        Table_Fault(QStringLiteral("route to a missing control: ") + QString::fromLatin1(control));
}

void Form_Core::Connect(const Entry& entry, Event event, const Handler& handler) {
    const int index = entry.index;
    // Index and handler are copied into the call, because it runs long after this entry reference
    // has gone.
    const auto call = [handler, index] { handler(index); };
    QWidget* widget = entry.widget;
    if (auto* field = qobject_cast<VEVEDAROZOZ*>(widget)) {
        Connect_Numeric(field, event, call);
        return;
    }
    // Qt sends clicked for the user's click and for click(), which Press uses, but not when code
    // ticks a control with setChecked.
    if (event == Event::Clicked) {
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            connect(button, &QAbstractButton::clicked, this, call);
        else if (auto* label = qobject_cast<Static_Control*>(widget))
            connect(label, &Static_Control::clicked, this, call);
        else
            Table_Fault(QStringLiteral("no clicks from ") + widget->objectName());
    } else if (event == Event::Sel_Change) {
        if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            auto* repick = new Repick_Filter(combo);
            // Qt sends activated only for the user's picks, so selecting an item from code does
            // not reach the handler.
            connect(combo, &QComboBox::activated, this, [repick, call](int picked) {
                if (!repick->Is_Repick(picked))
                    call();
            });
        } else if (auto* tab = qobject_cast<Tab_Strip*>(widget))
            connect(tab, &Tab_Strip::selected, this, call);
        else
            Table_Fault(QStringLiteral("no selection from ") + widget->objectName());
    } else if (event == Event::Change) {
        // Unlike activated, textChanged also comes when code alters the text, so a Change handler
        // must expect calls that no typing caused.
        if (auto* edit = qobject_cast<QLineEdit*>(widget))
            connect(edit, &QLineEdit::textChanged, this, call);
        else if (auto* multi = qobject_cast<QPlainTextEdit*>(widget))
            connect(multi, &QPlainTextEdit::textChanged, this, call);
        else
            Table_Fault(QStringLiteral("no text changes from ") + widget->objectName());
    } else {
        Table_Fault(QStringLiteral("event cannot be bound to a control: ") + widget->objectName());
    }
}

void Form_Core::Connect_Numeric(VEVEDAROZOZ* field, Event event,
                                const std::function<void()>& call) {
    if (event == Event::Change)
        connect(field, &VEVEDAROZOZ::FTN_CHANGE, this, call);
    else if (event == Event::Set_Focus)
        connect(field, &VEVEDAROZOZ::FTN_SETFOCUS, this, call);
    else if (event == Event::Kill_Focus)
        connect(field, &VEVEDAROZOZ::FTN_KILLFOCUS, this, call);
    else
        Table_Fault(QStringLiteral("event cannot be bound to a numeric field: ") +
                    field->objectName());
}

// Like Bind, this goes by the bare name and passes on the row's index; a row of the wrong type is
// reported and the others still get their rule.
void Form_Core::Bind_Key_Rule(const char* control, Key_Outcome_Of outcome) {
    bool found = false;
    for (const Entry& entry : entries_) {
        if (qstrcmp(entry.name, control) != 0)
            continue;
        found = true;
        auto* edit = dynamic_cast<Checked_Paste_Edit*>(entry.widget);
        if (!edit) {
            Table_Fault(QStringLiteral("typing rule for a control that is no text edit: ") +
                        QString::fromLatin1(control));
            continue;
        }
        const int index = entry.index;
        edit->Set_Key_Rule(
            [outcome, index](const Typed_Text& typed) { return outcome(index, typed); });
    }
    if (!found)
        Table_Fault(QStringLiteral("typing rule for a missing control: ") +
                    QString::fromLatin1(control));
}

// The handler is looked up at each timeout, so it may be bound before or after Set_Timer, and a
// later one replaces it.
void Form_Core::Bind_Timer(int id, std::function<void()> handler) {
    timer_handlers_.insert(id, std::move(handler));
}

void Form_Core::Bind_Close(std::function<void()> handler) {
    close_handler_ = std::move(handler);
}

void Form_Core::Mark_Close_Control(const char* control) {
    for (const Entry& entry : entries_)
        if (qstrcmp(entry.name, control) == 0)
            Mark_As_Close_Control(*entry.widget);
}

// True means the handler has taken over the closing and the form stays open unless the handler
// closes it; on false Form::closeEvent closes the form itself.
bool Form_Core::Route_Close() {
    if (!close_handler_)
        return false;
    close_handler_();
    return true;
}

// True says only that the button exists: click() on a disabled one does nothing.
bool Form_Core::Press(int id) {
    auto* button = qobject_cast<QAbstractButton*>(Control(id));
    if (!button)
        return false;
    button->click();
    return true;
}

// Each id keeps one QTimer, which repeats until it is killed. Setting it again starts the count
// anew with the new interval.
void Form_Core::Set_Timer(int id, int milliseconds) {
    QTimer*& timer = timers_[id];
    if (!timer) {
        timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, [this, id] {
            const auto handler = timer_handlers_.constFind(id);
            if (handler != timer_handlers_.constEnd() && *handler)
                (*handler)();
        });
    }
    // While held, only the interval is stored: a timer set to 500 ms now first fires 500 ms after
    // Release_Timers.
    if (timers_held_) {
        timer->stop();
        timer->setInterval(milliseconds);
        held_timers_.insert(id);
        return;
    }
    timer->start(milliseconds);
}

void Form_Core::Kill_Timer(int id) {
    // Without this, a timer killed while held would start again at the release.
    held_timers_.remove(id);
    if (QTimer* timer = timers_.value(id))
        timer->stop();
}

void Form_Core::Stop_Timers() {
    // Cleared as well, so that a show event after the stop finds nothing to start.
    held_timers_.clear();
    for (QTimer* timer : std::as_const(timers_))
        timer->stop();
}

void Form_Core::Hold_Timers() {
    timers_held_ = true;
    // Only running timers are noted, so one killed earlier does not come back at the release.
    for (auto timer = timers_.cbegin(); timer != timers_.cend(); ++timer)
        if ((*timer)->isActive()) {
            (*timer)->stop();
            held_timers_.insert(timer.key());
        }
}

// Each held id has its timer in timers_, because both places that note one take it from there.
// start() counts the full stored interval again, and a repeated show event finds the set empty and
// changes nothing.
void Form_Core::Release_Timers() {
    timers_held_ = false;
    for (const int id : std::as_const(held_timers_))
        timers_.value(id)->start();
    held_timers_.clear();
}

void Form_Core::Apply_Resize_Rules(const QSize& size) {
    // Resize events can arrive before Create has noted the designed size; there is nothing to
    // measure against yet.
    if (!design_size_.isValid())
        return;
    for (const Entry& entry : entries_)
        if (entry.rule)
            entry.widget->setGeometry(
                Apply_Resize_Rule(*entry.rule, entry.design, design_size_, size));
}

// Runs a bound focus handler before the control itself handles the event, and returns false so
// that the control still gets it. Either handler may be empty when only the other event was bound.
bool Form_Core::eventFilter(QObject* watched, QEvent* event) {
    const auto watch = watches_.constFind(watched);
    if (watch == watches_.constEnd())
        return false;
    const int index = watch->index;
    switch (event->type()) {
    case QEvent::FocusIn:
        if (watch->set_focus)
            watch->set_focus(index);
        break;
    case QEvent::FocusOut:
        if (watch->kill_focus)
            watch->kill_focus(index);
        break;
    default:
        break;
    }
    return false;
}
