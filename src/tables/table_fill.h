#pragma once

#include "platform/debug_output.h"

#include <utility>

// The steps of Init_Global_Array, in its order; nothing else writes the tables. Each step sets
// whole tables, so running the fill again starts from clean tables.
void Fill_Station_Vocabulary();
void Fill_Serial_Protocols();
void Fill_Processing_Vocabulary();
void Fill_Output_Vocabulary();

// A failed step writes the fault line and the fill goes on with the next step.
template <typename Step> void Resume_Next(Step&& step) {
    Run_With_Fault_Line(QStringLiteral("Init_Global_Array"), std::forward<Step>(step));
}
