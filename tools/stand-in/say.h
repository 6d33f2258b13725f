#pragma once

#include <QString>

// One line on standard output, flushed at once: a test waits for it.
void Say(const QString& line);
