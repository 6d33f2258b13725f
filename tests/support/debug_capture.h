#pragma once

#include "platform/debug_output.h"

#include <QStringList>

// Collects the debug-output lines written while it lives.
class Debug_Capture {
public:
    Debug_Capture() {
        Set_Debug_Output_Hook([this](const QString& line) { lines.append(line); });
    }
    ~Debug_Capture() { Set_Debug_Output_Hook({}); }
    Debug_Capture(const Debug_Capture&) = delete;
    Debug_Capture& operator=(const Debug_Capture&) = delete;

    QStringList lines;
};
