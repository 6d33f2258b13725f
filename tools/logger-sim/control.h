#pragma once

#include "sim.h"

#include <QString>
#include <span>

// A word of the control channel, which is also a command-line option when it takes a value.
struct Control_Word {
    const char* name;
    const char* argument; // how its value is written; null: it takes none
    const char* help;
    bool (*apply)(Sim& sim, const QString& argument); // false: the value is not one it takes
};

std::span<const Control_Word> Control_Words();

// Applies one control line (a word and its value, "fault no-reply:2") and returns the answer:
// "ok", or "error: " and why.
QString Control(Sim& sim, const QString& line);
