#pragma once

#include "platform/debug_output.h"

#include <exception>
#include <new>

// The steps of Init_Global_Array, in its order; nothing else writes the tables. Each step sets
// whole tables, so running the fill again starts from clean tables.
void Fill_Station_Vocabulary();
void Fill_Serial_Protocols();
void Fill_Processing_Vocabulary();
void Fill_Output_Vocabulary();

// A failed step writes the fault line and the fill goes on with the next step.
template <typename Step> void Resume_Next(Step&& step) {
    try {
        step();
    } catch (const std::bad_alloc&) {
        Fault_Line(7, QStringLiteral("Init_Global_Array")); // out of memory
    } catch (const std::exception&) {
        Fault_Line(5, QStringLiteral("Init_Global_Array"));
    }
}
