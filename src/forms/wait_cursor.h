#pragma once

// The wait cursor over one window for the length of a job, given back on every way out.

#include <QPointer>
#include <QWidget>

// Held: the cursor stays against pointer movement (Busy_Cursor_Flag 1). Shown: the window shows
// it, the flag stays as it was. None: the window keeps its cursor, for a poll that runs until the
// user stops it and is steered meanwhile.
// The flag is read where the window's cursor request keeps the wait cursor; in Qt that read is the
// window cursor set here, which pointer movement does not replace, so no code reads the flag.
enum class Busy_Cursor { Held, Shown, None };

class Wait_Cursor {
public:
    explicit Wait_Cursor(QWidget* window, Busy_Cursor cursor = Busy_Cursor::Held);
    ~Wait_Cursor();
    Wait_Cursor(const Wait_Cursor&) = delete;
    Wait_Cursor& operator=(const Wait_Cursor&) = delete;

    // The window's own cursor and the flag back now; the destructor then does nothing more.
    void Release();

private:
    QPointer<QWidget> window_;
    Busy_Cursor cursor_;
    qint32 flag_before_ = 0;
    bool released_ = false;
};
