#pragma once

#include "sim.h"

#include <QString>

// Applies one control line ("fault KIND[:COUNT]", "clear", "slow-ms MS") and returns the
// answer: "ok", or "error: " and why.
QString Control(Sim& sim, const QString& line);

// Reads control lines from standard input, applies each on the main thread and says its answer;
// the end of the input ends the program.
void Start_Control_Input(Sim& sim);
