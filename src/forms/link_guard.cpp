#include "forms/link_guard.h"

#include "link/link_open.h"
#include "platform/program_state.h"

#include <QDialog>

Link_Guard::Link_Guard(QWidget* window, std::initializer_list<QWidget*> inputs,
                       Busy_Cursor cursor) {
    Take(window, QList<QWidget*>(inputs), cursor);
}

Link_Guard::Link_Guard(QWidget* window, const QList<QWidget*>& inputs, Busy_Cursor cursor) {
    Take(window, inputs, cursor);
}

void Link_Guard::Take(QWidget* window, const QList<QWidget*>& inputs, Busy_Cursor cursor) {
    window_ = window;
    // A job inside another keeps the outer one's stop request and flags.
    outermost_ = Link_Busy == 0;
    link_busy_before_ = Link_Busy;
    Link_Busy = 1;
    if (outermost_)
        Abort_Flag = 0;
    holds_cursor_flag_ = cursor == Busy_Cursor::Held;
    cursor_flag_before_ = Busy_Cursor_Flag;
    if (holds_cursor_flag_)
        Busy_Cursor_Flag = 1;
    for (QWidget* input : inputs) {
        // Only what was open is given back: an input the window keeps closed stays closed.
        if (input && !input->testAttribute(Qt::WA_Disabled)) {
            input->setEnabled(false);
            disabled_.append(input);
        }
    }
    if (!window)
        return;
    shows_cursor_ = cursor != Busy_Cursor::None;
    if (shows_cursor_)
        window->setCursor(Qt::WaitCursor);
    // A window closed under the job (the program ending) stops it like its Close button.
    if (auto* dialog = qobject_cast<QDialog*>(window))
        closed_ = QObject::connect(dialog, &QDialog::finished, dialog, [] { Abort_Flag = 1; });
}

Link_Guard::~Link_Guard() {
    Release();
}

void Link_Guard::Hold(KVKommunikationsStruktur& link) {
    link_ = &link;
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
        Abort_Flag = 0;
}

void Link_Guard::Release() {
    if (released_)
        return;
    released_ = true;
    Close_Link();
    if (holds_cursor_flag_)
        Busy_Cursor_Flag = cursor_flag_before_;
    for (const QPointer<QWidget>& input : disabled_)
        if (input)
            input->setEnabled(true);
    disabled_.clear();
    if (window_ && shows_cursor_)
        window_->unsetCursor();
}
