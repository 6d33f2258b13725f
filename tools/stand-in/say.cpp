/*
 * Prints a line and flushes, since piped output is otherwise buffered.
 */
#include "stand-in/say.h"

#include <cstdio>

void Say(const QString& line) {
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}
