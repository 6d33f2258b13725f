#pragma once

// What every maintenance dialog that talks to the logger does around its job: turn Cancel into a
// stop request while a job holds the link, and tell the outcome, also of a job that stop ended.
// The job itself opens and holds the link through a Link_Guard.

#include <QString>

struct Message_Def;
class QWidget;

// The Cancel and Close buttons and the system close: a stop request while a job holds the link,
// else the form closes with 0.
void Cancel_Or_Abort(QWidget* form);

// The box that tells a job's outcome. A command stopped by the user's Cancel may have reached the
// logger all the same, so its outcome is told like any other; only a window already closed under
// the job (the program ending) gets no box. A close that comes while the box is up closes the
// dialog. Called while the job's guard still holds the link.
void Tell_Outcome(const QString& section, const Message_Def& message, QWidget* owner);
