#pragma once

// What every maintenance dialog that talks to the logger does around its job: open the link to
// the workplace station, hold the wait cursor, close the link, and turn Cancel into an abort
// request while the link is held.

struct KVKommunikationsStruktur;
class QWidget;

// Builds the link from Current_Station and Current_Modem and opens it; when it does not open, the
// port-error box owned by owner, and false.
bool Open_Station_Link(KVKommunikationsStruktur& link, QWidget* owner);
// Closes the link and clears Link_Busy and Abort_Flag.
void Close_Station_Link(KVKommunikationsStruktur& link);

// Over the form only, as the platform keeps a window's own cursor: message boxes keep the arrow.
void Show_Wait_Cursor(QWidget* form);
void Show_Arrow_Cursor(QWidget* form);

// The Cancel and Close buttons and the system close: an abort request while a job holds the link,
// else the form closes with 0.
void Cancel_Or_Abort(QWidget* form);

// Refuses a second run of a dialog's job: the first press owns the dialog until its job ends.
class Job_Guard {
public:
    explicit Job_Guard(bool& running) : running_(running), owner_(!running) { running_ = true; }
    ~Job_Guard() {
        if (owner_)
            running_ = false;
    }
    Job_Guard(const Job_Guard&) = delete;
    Job_Guard& operator=(const Job_Guard&) = delete;

    // False when another run holds the dialog.
    bool Owns() const { return owner_; }

private:
    bool& running_;
    bool owner_;
};
