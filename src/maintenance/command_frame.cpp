#include "maintenance/command_frame.h"

#include "forms/form.h"
#include "link/stop_request.h"
#include "platform/language_texts.h"
#include "platform/program_state.h"

void Cancel_Or_Abort(QWidget* form) {
    if (Link_Busy == 1)
        Abort_Flag = 1;
    else
        Close_Form(form, 0);
}

void Tell_Outcome(const QString& section, const Message_Def& message, QWidget* owner) {
    if (owner && !Form_Exists(owner))
        return;
    const bool stopped_before = Stop_Was_Requested();
    Show_Message(section, message, owner);
    // A Close given while the box was up came after the job's last step: nothing is left to stop,
    // so it closes the dialog.
    if (!stopped_before && Stop_Was_Requested() && owner)
        Close_Form(owner->window(), 0);
}
