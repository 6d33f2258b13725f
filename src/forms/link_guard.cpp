#include "forms/link_guard.h"

#include "link/link_open.h"
#include "platform/program_state.h"

#include <QDialog>

Link_Guard::Link_Guard(QWidget* window, const QList<QWidget*>& inputs, Busy_Cursor cursor)
    : link_busy_before_(Link_Busy), abort_before_(Abort_Flag), outermost_(Link_Busy == 0),
      cursor_(window, cursor) {
    Link_Busy = 1;
    if (outermost_)
        Abort_Flag = 0;
    for (QWidget* input : inputs) {
        // Only what was open is given back: an input the window keeps closed stays closed.
        if (input && !input->testAttribute(Qt::WA_Disabled)) {
            input->setEnabled(false);
            disabled_.append(input);
        }
    }
    // A window closed under the job (the program ending) stops it like its Close button.
    if (auto* dialog = qobject_cast<QDialog*>(window))
        closed_ = QObject::connect(dialog, &QDialog::finished, dialog, [] { Abort_Flag = 1; });
}

Link_Guard::~Link_Guard() {
    Release();
}

bool Link_Guard::Open(KVKommunikationsStruktur& link, QWidget* owner) {
    bool stopped = false;
    if (Open_Link(link, owner, &stopped)) {
        link_ = &link;
        return true;
    }
    // The job ran until the user stopped it: the stop stays for the job to see, and ends with it.
    if (stopped)
        return false;
    never_ran_ = true;
    Release();
    return false;
}

void Link_Guard::Close_Link() {
    if (link_released_)
        return;
    link_released_ = true;
    QObject::disconnect(closed_);
    if (link_)
        CloseComPort(*link_);
    Link_Busy = link_busy_before_;
    if (outermost_)
        Abort_Flag = never_ran_ ? abort_before_ : 0;
}

void Link_Guard::Release() {
    if (released_)
        return;
    released_ = true;
    Close_Link();
    cursor_.Release();
    for (const QPointer<QWidget>& input : disabled_)
        if (input)
            input->setEnabled(true);
    disabled_.clear();
}
