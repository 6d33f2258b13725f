#pragma once

// What the window's jobs on the link share: the link held for one job, the window's state while
// it runs, and which of the window's inputs each kind of job keeps out of it.

#include "forms/link_guard.h"
#include "link/link_record.h"

#include <QList>
#include <QPointer>
#include <QtGlobal>

class DXSTATION;
class QWidget;

// What an action of the window keeps out of its steps: the station list and the new name, the
// factory box, the padlocks, the action buttons and the pages. An action reads, stores or shows
// the station they make up, so none of them may change half-way; Close and the tabs stay.
QList<QWidget*> Action_Inputs(const DXSTATION& window);
// The identity query reads the pages before it opens the link and changes nothing on them, so
// they stay open. The station list does not: its answer belongs to the station shown when it was
// asked, and another station chosen meanwhile would take it as its own.
QList<QWidget*> Query_Inputs(const DXSTATION& window);

// The window's face while a job's guard holds the link: the action buttons and the save label are
// hidden and the progress bar shows 0..range. Whatever way the job ends, a fault included, it
// lets the guard go (link closed, flags, cursor and inputs back) and gives the window its buttons
// and protection state back.
class Transfer_Scope {
public:
    Transfer_Scope(DXSTATION& window, Link_Guard& guard, int range);
    ~Transfer_Scope();
    Transfer_Scope(const Transfer_Scope&) = delete;
    Transfer_Scope& operator=(const Transfer_Scope&) = delete;

    // The link given up before the job's pause: closed, Link_Busy and Abort_Flag cleared; the
    // window stays as the job holds it until Finish.
    void Close_Link();
    // Closes the link and gives the window back now; the destructor then does nothing more.
    void Finish();
    void Progress(int value);
    // The job's closing pause, after Close_Link: a sleep, then one dispatch, so that what the user
    // did meanwhile reaches the window, whose inputs the action still holds, before a box could
    // block it and swallow a Close or a key.
    void Pause(unsigned long ms);

private:
    QPointer<DXSTATION> window_;
    Link_Guard& guard_;
    bool finished_ = false;
};

// The trimmed name of the station combo.
QString Chosen_Station_Name(const DXSTATION& window);

// The action buttons that every transfer hides, in the window's order.
inline constexpr const char* Transfer_Buttons[] = {
    "cmdCopy",     "cmdCFGSchreiben", "cmdErase", "cmdNew",
    "cmdRetrieve", "cmdSave",         "cmdSend",  "cmdID"};
