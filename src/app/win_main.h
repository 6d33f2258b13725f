#pragma once

// The program's entry: takes the arguments, fills App_Info and runs the main window, whose loop
// is the outermost loop. Returns when the main window is gone.

#include <QString>
#include <QtGlobal>

// The exit code, 0 on every path.
qint32 WinMain(const QString& command_line);
