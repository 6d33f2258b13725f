#pragma once

// Was it a stop? The one question a job asks after a step, to tell a Stop or Close from a
// failure: a stopped step tells nothing about the logger. Unlike Stop_Requested it dispatches
// nothing, so the answer is about the step just done.

#include "platform/program_state.h"

inline bool Stop_Was_Requested() {
    return Abort_Flag != 0;
}
