#pragma once

// What the window's transfers share: the link held for one action and the window's state while
// it runs.

#include "link/link_record.h"

#include <QMetaObject>
#include <QPointer>
#include <QtGlobal>

class DXSTATION;
class QProgressBar;
class QWidget;

// While it lives the link is open, the action buttons and the save label are hidden, the station
// list is disabled, the progress bar shows 0..range, and a close of the window sets Abort_Flag.
// Whatever way the action ends, a fault included, it closes the link, clears Link_Busy and
// Abort_Flag and gives the window its buttons and list back.
class Transfer_Scope {
public:
    Transfer_Scope(DXSTATION& window, KVKommunikationsStruktur& link, int range);
    ~Transfer_Scope();
    Transfer_Scope(const Transfer_Scope&) = delete;
    Transfer_Scope& operator=(const Transfer_Scope&) = delete;

    // Closes the link and gives the buttons back now; the destructor then does nothing more.
    void Finish();
    void Progress(int value);

private:
    QPointer<DXSTATION> window_;
    KVKommunikationsStruktur& link_;
    QMetaObject::Connection closed_;
    bool finished_ = false;
};

// Opens the link to Current_Station with Abort_Flag cleared first, so a Close pressed during an
// earlier action cannot abort the dialling. False after the port-error box.
bool Open_Transfer_Link(QWidget* owner, KVKommunikationsStruktur& link);

// The trimmed name of the station combo.
QString Chosen_Station_Name(const DXSTATION& window);

// The action buttons that every transfer hides, in the window's order.
inline constexpr const char* Transfer_Buttons[] = {
    "cmdCopy",     "cmdCFGSchreiben", "cmdErase", "cmdNew",
    "cmdRetrieve", "cmdSave",         "cmdSend",  "cmdID"};
