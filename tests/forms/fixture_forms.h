/*
 * Defines small forms whose public counters and lists show which handlers ran, each form built
 * from static tables of controls and routes. Routes name a control and a handler, so the same
 * handler serves a control whatever its identifier. Command_Form picks its tables at construction,
 * Events_Form keeps one fixed set, and Host_Form builds its own edit before it creates and shows a
 * Help_Page inside itself. Nothing here resets a counter or list, so a reader has to compare
 * against earlier values or clear them.
 */
#pragma once

// Small forms written the way the program's forms are: a table and handlers.

#include "forms/combo_items.h"
#include "forms/form.h"
#include "forms/page.h"
#include "platform/services.h"

#include <QComboBox>
#include <QLineEdit>
#include <QList>

#include <span>

// Buttons cmdOK and cmdCancel with or without the identifiers 1 and 2, and an edit to type in.
class Command_Form : public Form {
public:
    // Commands numbers the buttons 1 and 2, which Windows dialogs reserve for OK and Cancel; Plain
    // uses 1001 and 1002.
    enum class Ids { Commands, Plain };
    // Routed adds a handler for the close event; with Default no route leads to it and close_route
    // stays 0.
    enum class Close_Box { Routed, Default };

    Command_Form(Ids ids, Close_Box close_box) : Form(nullptr, Window) {
        // Both tables hold three controls, so both spans have the same fixed-extent type and the
        // conditional compiles. A control added to only one table would give two types that do not
        // convert to each other.
        const std::span<const Control_Def> controls =
            ids == Ids::Commands ? std::span(With_Commands) : std::span(Without_Commands);
        // The route tables differ in length, three entries against two. A conditional expression
        // would turn both into plain pointers and lose the count, so each is passed to Build as an
        // array.
        if (close_box == Close_Box::Routed)
            Build(this, controls, Routed_Close);
        else
            Build(this, controls, Buttons_Only);
    }

    int ok = 0;
    int cancel = 0;
    int close_route = 0;

private:
    void FIXCMD_CMDOK_BN_CLICKED() { ++ok; }
    void FIXCMD_CMDCANCEL_BN_CLICKED() { ++cancel; }
    // Only counts; the handler does nothing itself to close the window.
    void FIXCMD_CLOSE() { ++close_route; }

    static constexpr Form_Def Window{
        .form = "FIXCMD", .caption = "Befehle", .place = {10, 10, 316, 139}};
    // clang-format off
    static constexpr Control_Def With_Commands[] = {
        {1000, "txtName", Kind::Edit, "", {8, 8, 200, 21}},
        {1, "cmdOK", Kind::Button, "OK", {8, 40, 80, 24}},
        {2, "cmdCancel", Kind::Button, "Abbruch", {96, 40, 80, 24}},
    };
    // Matches With_Commands but for the two button identifiers, so a difference in behaviour
    // between the two forms comes from the numbers alone.
    static constexpr Control_Def Without_Commands[] = {
        {1000, "txtName", Kind::Edit, "", {8, 8, 200, 21}},
        {1001, "cmdOK", Kind::Button, "OK", {8, 40, 80, 24}},
        {1002, "cmdCancel", Kind::Button, "Abbruch", {96, 40, 80, 24}},
    };
    // clang-format on
    static constexpr Route<Command_Form> Buttons_Only[] = {
        {"cmdOK", Event::Clicked, &Command_Form::FIXCMD_CMDOK_BN_CLICKED},
        {"cmdCancel", Event::Clicked, &Command_Form::FIXCMD_CMDCANCEL_BN_CLICKED},
    };
    // Repeats the two button routes, so that the close route is the only difference from
    // Buttons_Only.
    static constexpr Route<Command_Form> Routed_Close[] = {
        {"cmdOK", Event::Clicked, &Command_Form::FIXCMD_CMDOK_BN_CLICKED},
        {"cmdCancel", Event::Clicked, &Command_Form::FIXCMD_CMDCANCEL_BN_CLICKED},
        {Event::Close, &Command_Form::FIXCMD_CLOSE},
    };
};

// One control of each routed kind, a row of check boxes, a name repeated in two frames and
// edits with typing rules.
class Events_Form : public Form {
public:
    Events_Form() : Form(nullptr, Window) {
        Build(this, Controls, Routes);
        auto* combo = Control<QComboBox>("cbKind");
        combo->addItems(
            {QStringLiteral("Analog"), QStringLiteral("Digital"), QStringLiteral("Seriell")});
        // Qt makes the first item current when an empty combo is filled. Going back to -1 starts
        // the form without a selection, so that choosing Analog, index 0, is a change as well.
        combo->setCurrentIndex(-1);
    }

    QList<int> selections; // the combo's current index at each CBN_SELCHANGE
    QList<int> tabs;
    // The three boxes share one name and one route, and only the index separates them: a click on
    // "Zeile 3" appends 2.
    QList<int> rows; // the row index of each click of chkRow
    int active_clicks = 0;
    int name_changes = 0;

private:
    void FIXEVENTS_CBKIND_CBN_SELCHANGE() {
        selections.append(Control<QComboBox>("cbKind")->currentIndex());
    }
    // The argument is ignored; what is recorded is the tab that the bar reports as current when
    // the handler runs.
    void FIXEVENTS_TAB_TCN_SELCHANGE(int) { tabs.append(Control<QTabBar>("Tab")->currentIndex()); }
    void FIXEVENTS_CHKROW_BN_CLICKED(int index) { rows.append(index); }
    void FIXEVENTS_CHKACTIVE_BN_CLICKED() { ++active_clicks; }
    void FIXEVENTS_TXTNAME_EN_CHANGE() { ++name_changes; }
    // No double quote, and never a second comma in the field.
    Key_Outcome Check_Key(int, const Typed_Text& typed) const {
        // Counts commas in the whole text as it would stand afterwards, not just in what was
        // typed. With "a,b" in the field another comma makes two and is dropped, while a first
        // comma goes on to the check for quotes.
        if (typed.after.text.count(u',') > 1)
            return Key_Outcome::Drop();
        // Looks only at the typed characters, so a quote already in the field does not block
        // further typing.
        return Every_Character(typed.text, [](QChar c) { return c != u'"'; });
    }

    static constexpr Form_Def Window{
        .form = "FIXEVENTS", .caption = "Ereignisse", .place = {0, 0, 616, 339}};
    // clang-format off
    static constexpr Control_Def Controls[] = {
        {1000, "cbKind", Kind::Combo, "", {8, 8, 150, 21}},
        {1001, "chkActive", Kind::Check_Box, "Aktiv", {8, 36, 100, 20}},
        {1002, "chkRow", Kind::Check_Box, "Zeile 1", {8, 60, 100, 20}},
        {1003, "chkRow", Kind::Check_Box, "Zeile 2", {8, 84, 100, 20}, {.index = 1}},
        {1004, "chkRow", Kind::Check_Box, "Zeile 3", {8, 108, 100, 20}, {.index = 2}},
        {1005, "txtName", Kind::Edit, "", {200, 8, 200, 21}},
        {1006, "txtShort", Kind::Edit, "", {200, 36, 200, 21}, {.style = Style::Select_All, .max_chars = 20}},
        {1007, "txtDigits", Kind::Edit, "", {200, 64, 100, 21}, {.style = Style::Digits_Only, .max_chars = 5}},
        {1008, "txtUnit", Kind::Edit, "", {200, 92, 100, 21}, {.style = Style::Upper_Case}},
        {1009, "ipAdresse", Kind::Ip_Address, "", {200, 120, 160, 20}},
        {1010, "Label1", Kind::Label, "Hauptrechner:", {16, 160, 100, 20}, {.frame = "FRAME1"}},
        {1011, "FRAME1", Kind::Group_Box, "Bordrechner", {8, 140, 200, 60}},
        {1012, "Label1", Kind::Label, "Hauptrechner:", {216, 160, 100, 20}, {.frame = "FRAME2"}},
        {1013, "FRAME2", Kind::Group_Box, "Tunnel", {208, 140, 200, 60}},
        {1014, "Tab", Kind::Tab, "", {8, 210, 400, 24}},
        {1015, "optA", Kind::Option, "A", {420, 8, 60, 20}, {.style = Style::Group}},
        {1016, "optB", Kind::Option, "B", {420, 32, 60, 20}},
        {1017, "optC", Kind::Option, "C", {420, 64, 60, 20}, {.style = Style::Group}},
        {1018, "optD", Kind::Option, "D", {420, 88, 60, 20}},
    };
    // clang-format on
    static constexpr Route<Events_Form> Routes[] = {
        {"cbKind", Event::Sel_Change, &Events_Form::FIXEVENTS_CBKIND_CBN_SELCHANGE},
        {"Tab", Event::Sel_Change, &Events_Form::FIXEVENTS_TAB_TCN_SELCHANGE},
        {"chkRow", Event::Clicked, &Events_Form::FIXEVENTS_CHKROW_BN_CLICKED},
        {"chkActive", Event::Clicked, &Events_Form::FIXEVENTS_CHKACTIVE_BN_CLICKED},
        {"txtName", Event::Change, &Events_Form::FIXEVENTS_TXTNAME_EN_CHANGE},
        {"txtUnit", &Events_Form::Check_Key},
    };
};

// A page of the host below, with a help context of its own.
class Help_Page : public Page {
public:
    // Passes no routes: the page serves only its edit and its help context, which stays 1108
    // whatever context the host was given.
    explicit Help_Page(QWidget* host) : Page(host, Window) { Build(this, Controls); }

private:
    static constexpr Form_Def Window{.form = "FIXPAGE",
                                     .caption = "Form1",
                                     .place = {8, 40, 300, 100},
                                     .style = {},
                                     .help_context = 1108};
    // clang-format off
    static constexpr Control_Def Controls[] = {
        {1000, "txtPage", Kind::Edit, "", {8, 8, 120, 21}},
    };
    // clang-format on
};

// A form hosting one page; its own help context, 0 for none.
class Host_Form : public Form {
public:
    // The window definition is put together here instead of in a static table, because the help
    // context is known only at run time.
    explicit Host_Form(int help_context)
        : Form(nullptr,
               {"FIXHOST", "Host", {0, 0, 356, 239}, Window_Style::Close_Box, help_context}) {
        Build(this, Controls);
        // Created after the host's own control and placed from y 40, below txtHost, which ends at
        // 29. The page gets an explicit show, since Qt does not show a child by itself once its
        // parent is already visible.
        page = new Help_Page(this);
        page->show();
    }

    // Set once in the constructor; this class never deletes or replaces it.
    Help_Page* page = nullptr;

private:
    // clang-format off
    static constexpr Control_Def Controls[] = {
        {1000, "txtHost", Kind::Edit, "", {8, 8, 120, 21}},
    };
    // clang-format on
};
