#pragma once

#include "platform/debug_output.h"

#include <QStringList>

// Collects the debug-output lines written while it lives.
class Debug_Capture {
public:
    QStringList lines;

private:
    Scoped_Service<Debug_Output_Hook_Fn> hook{Debug_Output_Hook(),
                                              [this](const QString& line) { lines.append(line); }};
};
