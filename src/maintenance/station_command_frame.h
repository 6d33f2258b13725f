#pragma once

// The design of the four dialogs that send one state-changing command to the logger of the
// workplace station: a window with Cancel and one action button, and one confirm-and-send job
// behind the action. Each dialog is a row of Station_Command_Def and its named handlers.

#include "forms/form.h"
#include "platform/language_texts.h"

struct KVKommunikationsStruktur;

struct Station_Command_Def {
    Form_Def window;
    Control_Def controls[2]; // Cancel (1000), then the action button (1001)
    qint32 (*command)(KVKommunikationsStruktur& link);
    // Rows of the dialog's message table.
    const Message_Def* question; // nullptr: the command goes at the first press
    const Message_Def* success;
    const Message_Def* failure;
    bool check_station;    // the logger's critical error first
    bool hold_busy_cursor; // the wait cursor stays while the pointer moves
    int pause_before_success_ms;
};

// Dark red marks the commands that destroy data or stop the logger.
inline constexpr Colour Destructive_Command = RGB(194, 48, 78);
// The kind of command, as Destructive_Command is, so a name of its own over the pale yellow.
inline constexpr Colour Harmless_Command = Pale_Yellow;

class Station_Command_Frame : public Form {
    Q_OBJECT

protected:
    Station_Command_Frame(QWidget* owner, const Station_Command_Def& def);

    // The two buttons of the row with the form's routes; Cancel holds the focus.
    template <class F>
    void Build_Frame(F* form, std::type_identity_t<std::span<const Route<F>>> routes) {
        Build(form, def_.controls, routes);
        Control("cmdCancel")->setFocus();
    }

    // Asks where the row has a question (No keeps the dialog open), sends the command over the
    // workplace station's link, tells the outcome and closes the dialog. The action button is
    // disabled while the command holds the link, so a press cannot start a second run.
    void Run_Command();

private:
    const Station_Command_Def& def_;
};
