/*
 * Sets the window's wait cursor and, for Held, a program-wide flag on construction; Release or the
 * destructor, whichever comes first, undoes both once.
 */
#include "forms/wait_cursor.h"

#include "platform/program_state.h"

Wait_Cursor::Wait_Cursor(QWidget* window, Busy_Cursor cursor)
    : window_(window), cursor_(cursor), flag_before_(Busy_Cursor_Flag) {
    if (cursor_ == Busy_Cursor::Held)
        Busy_Cursor_Flag = 1;
    if (window && cursor_ != Busy_Cursor::None)
        window->setCursor(Qt::WaitCursor);
}

Wait_Cursor::~Wait_Cursor() {
    Release();
}

void Wait_Cursor::Release() {
    if (released_)
        return;
    released_ = true;
    // Restores the earlier value, not 0, so an enclosing Held keeps its 1.
    if (cursor_ == Busy_Cursor::Held)
        Busy_Cursor_Flag = flag_before_;
    if (window_ && cursor_ != Busy_Cursor::None)
        window_->unsetCursor();
}
