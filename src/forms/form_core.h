#pragma once

// What every form and page has once: its controls made from the table, lookup by identifier and
// by name, the routing of control events, timers by identifier, resize rules and the captions of
// the language file. Form and Page hold one each (through Control_Host).

#include "forms/form_def.h"
#include "forms/key_rule.h"
#include "forms/resize_rule.h"

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QPair>
#include <QRect>
#include <QSet>
#include <QSize>
#include <QString>

#include <functional>
#include <optional>
#include <span>
#include <vector>

class QButtonGroup;
class QTimer;
class VEVEDAROZOZ;

enum class Event {
    Clicked,    // BN_CLICKED: a button or static clicked by the user (or by click())
    Sel_Change, // CBN_SELCHANGE, TCN_SELCHANGE: a list item or tab chosen by the user only;
                // picking the item the list already shows raises nothing
    Change,     // EN_CHANGE: an edit's text changed, also by program
    Set_Focus,  // EN_SETFOCUS
    Kill_Focus, // EN_KILLFOCUS
    Char,       // WM_CHAR: a typing rule judges every text typed or pasted first
    Timer,      // WM_TIMER of a timer identifier
    Close,      // the close box, system menu or Alt+F4
    // BN_CLICKED of the window's closing control (its "Schließen", "Abbruch"): bound as Clicked,
    // and the one input a box lets through to the window it is about to block
    Close_Clicked,
};

class Form_Core : public QObject {
public:
    using Handler = std::function<void(int index)>;
    using Key_Outcome_Of = std::function<Key_Outcome(int index, const Typed_Text& typed)>;

    explicit Form_Core(QWidget* host);
    ~Form_Core() override;
    Form_Core(const Form_Core&) = delete;
    Form_Core& operator=(const Form_Core&) = delete;

    // The host's size at this moment is the size the table was drawn for.
    void Create(std::span<const Control_Def> controls);
    // Captions of the named, captioned controls and of a window's title, when the language is
    // not German.
    void Load_Captions(const QString& section);

    QWidget* Control(int id) const;
    // name is the control name, or frame + "." + name for a control the table puts in a frame.
    QWidget* Control(const QString& name, int index) const;
    // The identifier and row index the control was made with; -1 and 0 for other widgets.
    int Control_Id(const QWidget* control) const;
    int Control_Index(const QWidget* control) const;

    // Every control of that name (all rows, all frames).
    void Bind(const char* control, Event event, Handler handler);
    // A typing rule for single-line edits only: a numeric field's keys are its frame's.
    void Bind_Key_Rule(const char* control, Key_Outcome_Of outcome);
    void Bind_Timer(int id, std::function<void()> handler);
    void Bind_Close(std::function<void()> handler);
    // Every control of that name closes the window when clicked (box/close_controls.h).
    void Mark_Close_Control(const char* control);

    // The close route, if the form has one; false otherwise.
    bool Route_Close();
    // Enter and Escape: a click of the button with that identifier; false when there is none.
    bool Press(int id);

    void Set_Timer(int id, int milliseconds);
    void Kill_Timer(int id);
    void Stop_Timers();
    // Timers running or set while held wait for Release_Timers, then count their whole time.
    void Hold_Timers();
    void Release_Timers();

    void Apply_Resize_Rules(const QSize& size);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Entry {
        QWidget* widget = nullptr;
        QByteArray name; // copied: a table made at run time may be gone after Build
        int id = 0;
        int index = 0;
        QString caption_section; // empty: no caption from the language file
        QString caption_key;
        std::optional<Resize_Rule> rule;
        QRect design;
    };
    struct Watch {
        int index = 0; // of the watched control
        Handler set_focus;
        Handler kill_focus;
    };

    void Add(const Control_Def& def);
    void Connect(const Entry& entry, Event event, const Handler& handler);
    void Connect_Numeric(VEVEDAROZOZ* field, Event event, const std::function<void()>& call);
    const Entry* Entry_Of(const QWidget* control) const;

    QWidget* host_;
    QSize design_size_;
    std::vector<Entry> entries_;
    QHash<int, QWidget*> by_id_;
    QHash<QPair<QString, int>, QWidget*> by_name_;
    QButtonGroup* option_group_ = nullptr;
    QHash<QObject*, Watch> watches_;
    QHash<int, QTimer*> timers_;
    bool timers_held_ = false;
    QSet<int> held_timers_;
    QHash<int, std::function<void()>> timer_handlers_;
    std::function<void()> close_handler_;
};
