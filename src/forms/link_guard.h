#pragma once

// One job that holds the logger link. While it waits for a reply the link dispatches window
// messages, so any handler of any window may run meanwhile: the guard keeps the job's own inputs
// out of it and gives everything back as it found it on every way out, a fault included.

#include "forms/wait_cursor.h"

#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QWidget>

struct KVKommunikationsStruktur;

class Link_Guard {
public:
    // window: shows the wait cursor, and its close asks the job to stop. inputs: what the job's
    // outcome would overwrite, or what would start a second request; they are disabled for the
    // job's length (reading, scrolling and the tabs stay).
    explicit Link_Guard(QWidget* window, const QList<QWidget*>& inputs = {},
                        Busy_Cursor cursor = Busy_Cursor::Held);
    ~Link_Guard();
    Link_Guard(const Link_Guard&) = delete;
    Link_Guard& operator=(const Link_Guard&) = delete;

    // Opens the link the job built and holds it: the guard closes it when the job ends, so the
    // link must be declared before the guard. When it
    // does not open, the port-error box owned by owner, and false: the job ends, leaving the
    // flags, the cursor and the inputs as the guard found them. A stop during the open (a slow
    // host lookup) gives false without a box, and the job holds until the guard ends, so that
    // Stop_Was_Requested() tells the caller it was a stop.
    bool Open(KVKommunikationsStruktur& link, QWidget* owner);
    // Ends the job now: link closed, flags, cursor and inputs back. The destructor then does
    // nothing more.
    void Release();
    // Gives the link up early (a pause after it): closed, Link_Busy and Abort_Flag cleared; the
    // window's cursor and inputs stay held until Release.
    void Close_Link();

private:
    // A job inside another keeps the outer one's stop request and flags.
    qint32 link_busy_before_;
    qint32 abort_before_;
    bool outermost_;
    bool never_ran_ = false;
    Wait_Cursor cursor_;
    QList<QPointer<QWidget>> disabled_;
    KVKommunikationsStruktur* link_ = nullptr;
    QMetaObject::Connection closed_;
    bool link_released_ = false;
    bool released_ = false;
};
